/*
 * Holds the shared loading loop and instantiates it for each catalogue whose record has a field
 * table.
 */
#include "game/data/catalogue.h"

#include "game/data/bubble_data.h"
#include "game/data/catalogue_fields.h"
#include "game/data/down_data.h"
#include "game/data/up_data.h"

namespace game {

template <class Catalogued, class Record>
void Catalogue<Catalogued, Record>::initData() {
    // Set before the file is opened, so a failed read is not retried either.
    if (file_) return;
    file_ = std::make_unique<HCSVFile>(",");
    file_->openFile(Catalogued::kFile);
    for (std::size_t row = 1; row < file_->rowCount(); ++row) {
        records_.push_back(ReadCsvRow<Record>(*file_, static_cast<unsigned>(row)));
    }
}

// Without its line here, a catalogue's initData would not link.
template class Catalogue<BubbleData, BUBBLE_DATA>;
template class Catalogue<DownData, Down_Ddata>;
template class Catalogue<UpData, Up_Ddata>;

}  // namespace game
