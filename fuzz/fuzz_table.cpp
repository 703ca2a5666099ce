// Fuzzes the typed-table reader alone (much faster than the whole load path): bytes ->
// XML -> table model -> written back -> read again. Every failure must be an EError.
#include "core/common/Error.h"
#include "core/document/Crc.h"
#include "core/xml/XmlDocument.h"
#include "core/tables/GridModel.h"

#include <QCoreApplication>

#include <cstdint>

using namespace qkw;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        TXmlDocument doc;
        LoadXmlFromBytes(doc, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        TGridModel model;
        model.LoadFromXHtml(doc.root());
        model.SaveToXHtml(doc.root());
        GetCRC(doc);
        TGridModel again;
        again.LoadFromXHtml(doc.root());
        if (again.ColCount() != model.ColCount() || again.RowCount() != model.RowCount())
            __builtin_trap(); // what was written must read back to the same size
    } catch (const EError &) {
    }
    return 0;
}
