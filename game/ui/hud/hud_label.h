#pragma once
// Writing a head-up display label. A label with a LocalizedText takes its format
// from the language table (the values fill its places, a plain text its key);
// one without writes the authored format itself.
#include <string>
#include <vector>

#include "engine/ui/text.h"

void WriteHudLabel(engine::Text& label, const std::string& format, const std::vector<std::string>& values);
// Sets a text, or the localization key when the label is localized.
void WriteHudText(engine::Text& label, const std::string& textOrKey);
