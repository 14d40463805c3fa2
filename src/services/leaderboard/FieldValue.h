#pragma once
// One field of a leaderboard document: a string or a number, as the hosted database's
// client hands them out. Numbers are kept as double (the stored form) but print like the
// 32-bit float they were written from, so 172.8f reads back as "172.8".
#include <map>
#include <string>
#include <variant>

namespace services {

class FieldValue {
public:
    FieldValue() : value_(std::string()) {}
    FieldValue(std::string text) : value_(std::move(text)) {}
    FieldValue(const char* text) : value_(std::string(text ? text : "")) {}
    FieldValue(double number) : value_(number) {}
    FieldValue(float number) : value_(static_cast<double>(number)) {}
    FieldValue(int number) : value_(static_cast<double>(number)) {}
    // A bool would silently become the number 1 or 0; the app never stores one.
    FieldValue(bool) = delete;

    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    // The held string, or "" for a number.
    const std::string& String() const;
    // The held number, or 0 for a string.
    double Number() const;

    // The text form: a string as it is; a number in the shortest form that reads back as
    // the same 32-bit float ("172.8", "12.5", "100").
    std::string ToString() const;

    bool operator==(const FieldValue&) const = default;

private:
    std::variant<std::string, double> value_;
};

using FieldMap = std::map<std::string, FieldValue>;

}  // namespace services
