#pragma once
#include <QString>
#include <exception>
#include <optional>

namespace vdb {
class DataSet;
class Session;
} // namespace vdb

namespace vandrel {

// What a failed export shows: the message (in an error box with an OK button) and the
// sound played whatever the sound option says.
struct ExportFailure {
    QString message;
    QString sound;
    bool cancelled = false; // the host stopped it: nothing to show but that
};

// A database error gives "Oracle Error: " + message with "wav\Help.Wav"; any other
// error "Non Oracle Error: " + message with "wav\Sigh.Wav"; ExportCancelled its own
// message, no sound, and `cancelled`.
ExportFailure exportFailureOf(const std::exception &error);

// Runs an export; whatever it raises comes back as the failure to show.
template <typename F>
std::optional<ExportFailure> runExport(F &&exportRows)
{
    try {
        exportRows();
    } catch (const std::exception &error) {
        return exportFailureOf(error);
    }
    return std::nullopt;
}

// Puts the session in thread-safe mode (query threads may share it) and makes it the
// data set's session; a null session leaves the data set's own.
void shareSession(vdb::Session *session, vdb::DataSet *dataSet);

} // namespace vandrel
