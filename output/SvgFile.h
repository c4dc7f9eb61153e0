#pragma once
// The plan's layers as an SVG picture in millimetres: one group per layer (`<g id="Schienen">`),
// lines as `<line>`, arcs as `<path d="M … A …">` (true arcs, as SVG knows them), the bed as a
// wide grey stroke along its rails, labels as `<text>`. Written with QXmlStreamWriter: Qt's SVG
// generator would turn arcs into Béziers and cannot name groups.

#include <QByteArray>

struct PlanLayers;

QByteArray svgDocument(const PlanLayers& layers, const QString& title);
