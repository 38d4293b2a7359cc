// Small rules the text formats share.
#include "dropfile/text_fields.h"

#include "dropfile/line_reading.h"

bool flagY(const std::string& text) {
    return text == "Y";
}

void applyPortText(CallerData& caller) {
    caller.comPort = portFromText(caller.comPortText);
    if (caller.comPort == 0) caller.baudText = "LOCAL";
}
