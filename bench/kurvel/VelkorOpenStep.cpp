// One step of the viewer benchmark, as the user meets velkor: started on FILE and its text window
// painted; with "maximise" the text window then maximised in a larger main window and painted
// again; with "graph" a graph window opened and drawn too. Ends with 0 when every step succeeded.
//   velkor_open_step FILE INI text|maximise|graph

#include "velkor/CChildFrame.h"
#include "velkor/CMainFrame.h"
#include "velkor/CVelkorApp.h"
#include "velkor/CVelkorDoc.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    velkor::CVelkorApp velkor;
    if (!velkor.InitInstance({QString::fromLocal8Bit(argv[1])}, argv[2]))
        return 1;
    velkor::CMainFrame& frame = *velkor.MainFrame();
    const velkor::CVelkorDoc* doc = frame.GetActiveDocument();
    if (!doc)
        return 1;
    frame.grab();
    QApplication::processEvents();
    if (std::strcmp(argv[3], "maximise") == 0) {
        // A wider window wraps every line at a new width.
        frame.resize(frame.size() * 3 / 2);
        frame.MDIGetActive()->showMaximized();
        frame.grab();
        QApplication::processEvents();
        return 0;
    }
    if (std::strcmp(argv[3], "graph") != 0)
        return 0;
    velkor::CChildFrame* graph = frame.OnGraphWindow();
    if (!graph)
        return 1;
    graph->grab();
    QApplication::processEvents();
    return doc->m_listCurves.size() == 3 ? 0 : 1;
}
