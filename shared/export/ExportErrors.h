#pragma once
#include <QString>
#include <exception>

namespace vandrel {

// What a failed export shows: the message (in an error box with an OK button) and the
// sound played whatever the sound option says.
struct ExportFailure {
    QString message;
    QString sound;
};

// A database error gives "Oracle Error: " + message with "wav\Help.Wav"; any other
// error "Non Oracle Error: " + message with "wav\Sigh.Wav".
ExportFailure exportFailureOf(const std::exception &error);

} // namespace vandrel
