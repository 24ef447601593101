#pragma once

#include <string>

// One line of dialogue as the talk command hands it to the dialogue box. The texts are zero-terminated and
// fixed in size; a longer script value is cut after its last whole UTF-8 character that fits.
struct TalkInfo {
    char text[512] = {};  // colour markup of KivColorTextCtrl
    int talkerId = 0;     // the speaker's role id
    char talkerName[64] = {};
    char btn1Text[16] = {};
    char btn2Text[16] = {};
    char btn3Text[16] = {};
    char btn1Func[32] = {};
    char btn2Func[32] = {};
    char btn3Func[32] = {};

    static void setText(char* field, size_t size, const std::string& value);
    template <size_t N>
    static void setText(char (&field)[N], const std::string& value) {
        setText(field, N, value);
    }
};
