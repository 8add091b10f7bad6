#pragma once
// One comma-separated table read from the content into text cells. The reader gives no meaning
// to any column: the first line is row 0 like every other, and each table reader skips it.
//
// Only line feeds end lines, so a carriage return stays at the end of a line's last cell (the
// number columns read through it). Blank lines add no rows. Look-ups outside the table give "".

#include <string>
#include <vector>

namespace game {

class HCSVFile {
public:
    explicit HCSVFile(const std::string& separators = ",");

    // The process-wide instance; no table reader uses it, the application frees it at exit.
    static HCSVFile* sharedHCSVFile();
    static void destroyInstance();

    // Appends the rows of the content file; false (table unchanged) when it cannot be read.
    bool openFile(const char* path);
    // Never null: "" when the row or the column lies outside the table or the row.
    const char* getData(unsigned row, unsigned col) const;
    // The first row (header included) whose cell in the column equals the text; -1 when none.
    int findColsData(int col, const char* text) const;
    std::size_t rowCount() const { return m_rows.size(); }
    // The cells of one row; 0 outside the table.
    std::size_t cellCount(unsigned row) const {
        return row < m_rows.size() ? m_rows[row].size() : 0;
    }

    // Cuts one line into cells, appending them to `cells`.
    void split(std::vector<std::string>& cells, std::string line) const;
    // Read one cell from `start` into `cell`; they return the position of the separator that
    // ended it, or the line length.
    std::size_t advquoted(const std::string& line, std::string& cell, std::size_t start) const;
    std::size_t advplain(const std::string& line, std::string& cell, std::size_t start) const;
    // Appends the non-empty runs between delimiters.
    static void StringSplit(const std::string& text, std::vector<std::string>& parts,
                            char delimiter);

    // The widest row read so far, header included; 0 for an empty table.
    int m_maxCols = 0;

private:
    std::vector<std::vector<std::string>> m_rows;
    std::string m_separators;

    static HCSVFile* m_HCSVFile;
};

}  // namespace game
