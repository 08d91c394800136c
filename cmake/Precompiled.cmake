# Precompiled headers: the Qt, GoogleTest and standard headers that nearly every file of a
# target includes are parsed once per target instead of once per file.

set(SUITE_PCH_STD <algorithm> <functional> <map> <memory> <string> <string_view> <vector>)
set(SUITE_PCH_CORE ${SUITE_PCH_STD} <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QString> <QStringList>)
set(SUITE_PCH_GUI ${SUITE_PCH_CORE} <QFont> <QImage> <QPainter>)
set(SUITE_PCH_WIDGETS ${SUITE_PCH_GUI} <QApplication> <QCheckBox> <QDialog> <QLabel> <QLayout>
    <QLineEdit> <QMessageBox> <QPushButton> <QWidget>)

# suite_precompile(KIND target...) with KIND one of STD, CORE, GUI, WIDGETS: the Qt modules
# the targets already link.
function(suite_precompile kind)
  foreach(target ${ARGN})
    target_precompile_headers(${target} PRIVATE ${SUITE_PCH_${kind}})
  endforeach()
endfunction()
