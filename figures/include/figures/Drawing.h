#pragma once

#include <stop_token>

namespace figures {

// How a drawing entry returned. Every drawing looks at its stop token as it goes, also where
// it passes over work without drawing, and answers a stop request within a few milliseconds:
// Stopped says the request came before the drawing returned, and the picture may then be
// short of the whole one (anything it draws is left as drawn).
enum class TDrawing { Completed, Stopped };

}  // namespace figures
