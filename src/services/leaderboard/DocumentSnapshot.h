#pragma once
// What a read hands back: one document (which may not exist) or the documents of a query.
#include <string>
#include <vector>

#include "services/leaderboard/FieldValue.h"

namespace services {

struct DocumentSnapshot {
    bool exists = false;
    std::string id;
    FieldMap fields;

    // The document's fields by name; empty when it does not exist.
    FieldMap ToDictionary() const { return fields; }
};

struct QuerySnapshot {
    // In query order.
    std::vector<DocumentSnapshot> documents;
};

}  // namespace services
