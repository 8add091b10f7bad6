/*
 * Turns a delimited text file into rows of text cells. Opening a file reads its bytes, cuts them
 * at line feeds and hands each line to a splitter, which reads cell after cell with a quoted or a
 * plain scanner. Both scanners return the index where they stopped, and the splitter resumes one
 * past it. Rows pile up across opened files, and look-ups read from that store.
 */
#include "game/data/hcsv_file.h"

#include "engine/content/file_access.h"

namespace game {

HCSVFile* HCSVFile::m_HCSVFile = nullptr;

HCSVFile::HCSVFile(const std::string& separators) : m_separators(separators) {}

HCSVFile* HCSVFile::sharedHCSVFile() {
    if (!m_HCSVFile) m_HCSVFile = new HCSVFile(",");
    return m_HCSVFile;
}

void HCSVFile::destroyInstance() {
    delete m_HCSVFile;
    m_HCSVFile = nullptr;
}

bool HCSVFile::openFile(const char* path) {
    std::string bytes;
    if (!path || !engine::FileAccess::shared().readAll(path, bytes)) return false;
    std::vector<std::string> lines;
    StringSplit(bytes, lines, '\n');
    for (std::string& line : lines) {
        std::vector<std::string> row;
        split(row, std::move(line));
        if (static_cast<int>(row.size()) > m_maxCols) m_maxCols = static_cast<int>(row.size());
        m_rows.push_back(std::move(row));
    }
    return true;
}

// The pointer refers to the stored cell, so it must not outlive the table.
const char* HCSVFile::getData(unsigned row, unsigned col) const {
    if (row >= m_rows.size() || col >= m_rows[row].size()) return "";
    return m_rows[row][col].c_str();
}

int HCSVFile::findColsData(int col, const char* text) const {
    // A negative column cast to unsigned would lie beyond each row and read as "", so it is
    // refused here.
    if (col < 0 || !text) return -1;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // Rows too short for the column read as "", so a search for "" can stop at one.
        if (std::string(getData(static_cast<unsigned>(row), static_cast<unsigned>(col))) == text) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void HCSVFile::split(std::vector<std::string>& cells, std::string line) const {
    if (line.empty()) return;
    std::size_t at = 0;
    std::size_t end;
    // Runs once more after a trailing separator: "a," stops at 1, then an empty cell is read at 2,
    // giving two cells.
    do {
        std::string cell;
        // A quote counts only as the cell's first character; later ones in a plain cell are
        // ordinary text.
        if (at < line.size() && line[at] == '"') {
            end = advquoted(line, cell, at + 1);
        } else {
            end = advplain(line, cell, at);
        }
        cells.push_back(std::move(cell));
        at = end + 1;
    } while (end < line.size());
}

std::size_t HCSVFile::advplain(const std::string& line, std::string& cell,
                               std::size_t start) const {
    std::size_t end = line.find_first_of(m_separators, start);
    if (end == std::string::npos) end = line.size();
    cell = line.substr(start, end - start);
    return end;
}

std::size_t HCSVFile::advquoted(const std::string& line, std::string& cell,
                                std::size_t start) const {
    cell.clear();
    std::size_t at = start;
    while (at < line.size()) {
        // For "a""b"c,d the doubled quote adds one quote, the single one ends the quoted part and
        // c joins, giving a"bc.
        if (line[at] == '"' && (at + 1 >= line.size() || line[at + 1] != '"')) {
            // The quoted part is over; text up to the next separator still belongs to the cell.
            std::size_t after = at + 1;
            std::size_t end = line.find_first_of(m_separators, after);
            if (end == std::string::npos) end = line.size();
            cell.append(line, after, end - after);
            return end;
        }
        if (line[at] == '"') {
            cell += '"';
            at += 2;
        } else {
            cell += line[at++];
        }
    }
    // Without a closing quote the cell takes the rest of the line, separators included.
    return at;
}

void HCSVFile::StringSplit(const std::string& text, std::vector<std::string>& parts,
                           char delimiter) {
    std::size_t start = text.find_first_not_of(delimiter);
    while (start != std::string::npos) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiter, end);
    }
}

}  // namespace game
