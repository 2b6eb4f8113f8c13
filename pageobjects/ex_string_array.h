#pragma once
// ExCStringArray: a string array that is a value: copying or assigning one
// makes an element-by-element copy, so it can serve as the value of a map
// (the channel sheet's alias page keeps one per key).

#include <QtCore/QStringList>

class ExCStringArray : public QStringList {
public:
    ExCStringArray() = default;
    ExCStringArray(std::initializer_list<QString> items) : QStringList(items) {}
    ExCStringArray(const ExCStringArray& other) : QStringList() { CopyFrom(other); }
    ExCStringArray& operator=(const ExCStringArray& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    ~ExCStringArray() = default;

    int GetSize() const { return static_cast<int>(size()); }
    QString GetAt(int index) const { return value(index); }
    int Add(const QString& text) {
        append(text);
        return GetSize() - 1;
    }
    void RemoveAll() { clear(); }

private:
    void CopyFrom(const QStringList& other) {
        clear();
        for (const QString& s : other)
            append(s);
    }
};
