#pragma once
// What the about box shows, and the product's web address (also named by the last tip).

#include <QString>

// The product's web address.
inline const QString kFerolinWebsite = QStringLiteral("https://ferolin.example.org/");

// "Version:               1.1.9 - 8.03.2008": the program's version and its release date.
QString aboutVersionLabel();
// The notice under the address: terms, contact and thanks.
QString aboutNotice();
