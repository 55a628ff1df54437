// The helper that decodes plan pictures for zenov2 and zenov2-render (DecoderProcess).
#include "plan/DecoderChild.h"
#include "plan/decoder/LeakCheckOff.h"

int main(int argc, char** argv) {
    return DecoderChild::main(argc, argv);
}
