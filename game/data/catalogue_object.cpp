/*
 * Converts one table row into a record, columns 0 to 8 in order, parsing columns 7 and 8 as
 * integers and keeping the others as text.
 */
#include "game/data/catalogue_object.h"

#include "game/data/text_number.h"

namespace game {

CatalogueObject ReadCatalogueObject(const HCSVFile& table, unsigned row) {
    auto text = [&](unsigned col) { return std::string(table.getData(row, col)); };
    CatalogueObject object;
    object.key = text(0);
    object.text1 = text(1);
    object.armName = text(2);
    object.text3 = text(3);
    object.text4 = text(4);
    object.text5 = text(5);
    object.armFile = text(6);
    object.armFileCount = TextToInt(table.getData(row, 7));
    object.number8 = TextToInt(table.getData(row, 8));
    return object;
}

}  // namespace game
