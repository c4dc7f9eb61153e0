#pragma once
// Placeholder: the editor's state machine arrives with the selection and placing work.
