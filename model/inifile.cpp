/*
 * Reads Windows-1251 INI text into an ordered list of sections, each an ordered list of key/value
 * entries, answers lookups by name without regard to letter case, and writes the whole list back
 * as CR LF text through WriteFileSafely. Both fromBytes and writeString find sections through
 * sectionFor, so a section header met again in any letter case reuses the first section instead of
 * adding a second one. Reading keeps the first of repeated keys, while writeString replaces a
 * key's value in place, so the order of keys never changes once they are in.
 */
#include "model/inifile.h"

#include "model/cp1251.h"
#include "model/safewrite.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Section and key names match without regard to letter case: "Width" and "WIDTH" are the same key.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile TIniFile::fromBytes(QByteArrayView bytes) {
    TIniFile ini;
    const QString text = DecodeCp1251(bytes);
    Section* current = nullptr;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // Lines are split on LF only; the CR of a CR LF line is removed by trimmed() below.
        qsizetype end = text.indexOf(u'\n', pos);
        // A last line without a newline runs to the end of the text.
        if (end < 0) end = text.size();
        const QStringView line = QStringView(text).mid(pos, end - pos).trimmed();
        pos = end + 1;

        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // "[Main]" has its bracket at 5 and gives mid(1, 4) = "Main"; "[Main" has no bracket,
            // so the rest of the line is the name.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
            // The pointer is taken again after every call because sectionFor may push_back and
            // move the stored sections.
            current = &ini.sectionFor(name);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=' and a line starting with '=' (an empty key) are skipped, and so is
        // every key line that comes before the first section header.
        if (eq <= 0 || !current) continue;
        const QString key = line.left(eq).trimmed().toString();
        // The whole section is scanned so that a later duplicate of a key never overrides the
        // first one.
        bool seen = false;
        for (const Entry& e : current->entries)
            seen = seen || sameName(e.key, key);
        if (!seen) current->entries.push_back({key, line.mid(eq + 1).trimmed().toString()});
    }
    return ini;
}

TIniFile TIniFile::fromFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty INI, so every read then gives its default.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return fromBytes(file.readAll());
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const {
    for (const Section& s : m_sections)
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

TIniFile::Section& TIniFile::sectionFor(const QString& name) {
    for (Section& s : m_sections)
        if (sameName(s.name, name)) return s;
    // A new section goes at the end, which keeps sections in the order they first appeared.
    m_sections.push_back({name, {}});
    return m_sections.back();
}

std::optional<QString> TIniFile::value(const QString& section, const QString& key) const {
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (sameName(e.key, key)) return e.value;
    return std::nullopt;
}

QString TIniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return value(section, key).value_or(def);
}

int TIniFile::readInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> text = value(section, key);
    if (!text) return def;
    // The whole value must be the number: "12px" is not a width.
    bool ok = false;
    // Base 10 only, and any extra character or a value outside the int range sets ok to false.
    const int v = text->toInt(&ok, 10);
    return ok ? v : def;
}

bool TIniFile::readBool(const QString& section, const QString& key, bool def) const {
    // The default is mapped to 1 or 0 and back: "2" gives true, "0" gives false, "yes" gives
    // `def`.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Section& s = sectionFor(section);
    for (Entry& e : s.entries) {
        if (sameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    s.entries.push_back({key, value});
}

void TIniFile::writeInteger(const QString& section, const QString& key, long long value) {
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? u"1"_s : u"0"_s);
}

QByteArray TIniFile::toBytes() const {
    QString text;
    for (const Section& s : m_sections) {
        // A section is written even when it has no entries, and only its header is written.
        text += u'[' + s.name + u"]\r\n"_s;
        for (const Entry& e : s.entries)
            text += e.key + u'=' + e.value + u"\r\n"_s;
    }
    return EncodeCp1251(text);
}

bool TIniFile::saveToFile(const QString& path) const {
    return WriteFileSafely(path, toBytes());
}
