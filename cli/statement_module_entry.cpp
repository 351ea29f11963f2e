// The entry of the statement command's library, the one symbol it exports.
#include "cli/statement_command.h"
#include "cli/statement_module.h"

extern "C" __attribute__((visibility("default"))) int tarifex_cli_statement(int count,
                                                                            const char* const* args,
                                                                            std::FILE* out,
                                                                            std::FILE* err) {
  return cli::RunStatementCommand(count, args, out, err);
}
