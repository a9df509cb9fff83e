// Entry point: builds the application object and runs it.
#include "app/MervaneApplication.h"

int main(int argc, char** argv)
{
    mervane::app::MervaneApplication app(argc, argv);
    return app.run();
}
