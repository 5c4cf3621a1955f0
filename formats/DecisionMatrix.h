// DecisionMatrix, a decision table read from a delimited file: each row's
// condition cells become one condition text and the "Akcja" templates, filled
// with the row's parameter cells, its action texts. A run evaluates them
// against the matrix's own variables (undeclared members); whatIsRequired
// answers which fields of the current table the matching rows touch.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "formats/DsvFile.h"

namespace kad {

class DecisionMatrix : public DsvFile {
    KAD_CLASS(DecisionMatrix)
public:
    DecisionMatrix() { DecisionMatrix::init(); }

    struct Entry {
        std::string condition;
        std::vector<std::string> actions;
        std::string description;
    };
    using Pairs = std::vector<std::pair<std::string, Value>>;

    bool buildExpressions(bool quiet = false);
    void setConstant(const std::string& name, const Value& value);
    void init() override;
    bool load(const std::string& fileName, bool quiet = false);
    void setNoIVar(const std::string& name, const Value& value);
    Value getNoIVar(const std::string& name) const;
    void execute();
    ArrayRef whatIsRequired(const ArrayRef& known);

    // The condition text of one cell in the column headed `header`.
    static std::string cellCondition(const std::string& header, const std::string& cell);

    std::vector<std::string> aActions;
    Pairs aVariables;
    Pairs aConstants;
    bool lExecuting;
    std::vector<Entry> aExpressions;
    Value defaultValue;

private:
    std::string fillTemplate(std::string text, const ArrayRef& row) const;
};

}  // namespace kad
