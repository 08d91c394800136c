#pragma once

#include <vector>

namespace model {

class CCircuit;
class CellCache;

// A cached cell stands for its file only while nobody else writes that file: another designer,
// or another program of the same one, may save it at any time. These keep the cache in step.
namespace CellReload {

// Notes the cell's file as it is now, before it is read or right after it was written.
void StampFile(CCircuit& cell);
// Whether the cell's file was written by someone else since this program last read or wrote
// it. A file that has gone is not.
bool IsFileChanged(const CCircuit& cell);
// Reads again every cached cell whose file changed and that has no unsaved edits (a cell with
// them is asked about when it is saved), in place, so that every instance keeps pointing at it:
// its instances are bound again, the cells that place it take its terminals and property
// defaults anew, and its document is told. Returns the cells read again.
std::vector<CCircuit*> ReadChangedCellsAgain(CellCache& cache);

} // namespace CellReload

} // namespace model
