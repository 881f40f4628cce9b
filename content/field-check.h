#pragma once
// Checks one answer's records against the field table (record-fields.h): what each field
// must hold, and what the fan would see when it does not. The addresses met on the way
// are handed back for the caller to fetch; nothing here touches the network.
#include <optional>
#include <string>
#include <vector>

#include "content/json-read.h"
#include "content/record-fields.h"
#include "platform/display/image-source.h"

namespace vq {

struct ContentProblem {
    std::string record;   // which record: "news item 3 «Show em Manaus»"
    std::string field;    // its path in the record: "date.month", "musics[2].previewURL"
    std::string value;    // as the service wrote it, shortened; "(absent)" when missing
    std::string fanSees;  // what goes wrong on the phone
};

struct ContentAddress {
    std::string url;
    fields::Kind kind;  // PictureURL, AudioURL, PageURL or LinkURL
    std::string record, field;
    std::optional<plat::PixelSize> declared;  // a picture's declared size, when it has one
};

struct FieldReport {
    std::vector<ContentProblem> problems;
    std::vector<ContentAddress> addresses;
};

// `record` names the record in problems; `value` is one record of the table's kind.
void checkRecord(const read::Json& value, const fields::Record& table, const std::string& record,
                 FieldReport& out);

// A record's name for the report: its kind, its position and its title or name.
std::string recordName(const fields::Record& table, std::size_t position, const read::Json& value);

// Whether a date exists (30 February does not).
bool isRealDate(int day, int month, int year);

}  // namespace vq
