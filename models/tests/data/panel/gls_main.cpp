#include "Cockpit.h"
// int main(int argc is only a comment here
int helper() { return 0; }

int main(int argc, char** argv)
{
    glsCommandLine::Instance()->Parse(argc, argv);
    // builder comment
    Cockpit* panel = new Cockpit();
    panel->Init();
    double lastTime = 0.0;
    Timer frameTimer;
    do
    {
        /* frame */
        panel->Calculate();
        panel->Draw();
    }
    } while(panel->Running());
    while(0)
        panel->Shutdown();
        delete panel;
    }
    return 0;
}
