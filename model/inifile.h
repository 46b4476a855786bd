#pragma once
// A small INI reader and writer for the program's own configuration files.
//
// Files are Windows-1251 with CR LF lines: "[SECTION]" headers and "key=value"
// lines, no quoting and no escaping. Reading is as tolerant as Windows INI
// readers: blank lines, unknown sections and keys and LF-only lines are
// accepted, section and key names ignore letter case, and the first of
// repeated keys wins. Writing keeps keys in the order they were set and
// sections in the order of their first key, so a file written twice from the
// same values has the same bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class TIniFile {
public:
    TIniFile() = default;

    // Parses the bytes of a file.
    static TIniFile fromBytes(QByteArrayView bytes);
    // Reads a file; a missing or unreadable file gives an empty one.
    static TIniFile fromFile(const QString& path);

    // The value of a key, surrounding blanks removed; nothing when missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A value that is not a whole decimal integer in the int range gives `def`.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Like readInteger; any number but 0 is true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Sets a key, replacing its value in place or appending it to its section.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, long long value);
    void writeBool(const QString& section, const QString& key, bool value);

    QByteArray toBytes() const;
    // Writes the whole file through a temporary file and an atomic rename.
    bool saveToFile(const QString& path) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    const Section* findSection(const QString& name) const;
    Section& sectionFor(const QString& name);

    std::vector<Section> m_sections;
};
