// Small rules the text formats share.
#include "dropfile/text_fields.h"

#include "dropfile/line_reading.h"

bool flagY(const std::string& text) {
    return text == "Y";
}

std::string yesNo(bool yes) {
    return yes ? "Y" : "N";
}

const std::string& keptText(const CallerData& caller, int line) {
    static const std::string empty;
    auto found = caller.keptText.find(line);
    return found == caller.keptText.end() ? empty : found->second;
}

int32_t keptNumber(const CallerData& caller, int line) {
    auto found = caller.keptNumber.find(line);
    return found == caller.keptNumber.end() ? 0 : found->second;
}

void applyPortText(CallerData& caller) {
    caller.comPort = portFromText(caller.comPortText);
    if (caller.comPort == 0) caller.baudText = "LOCAL";
}
