// The forms a CPF or CNPJ is kept in by the registers (the register's mask, the
// dotted form a supplier's XML writes, bare digits from before the masks) beside
// the form typed: each pair is the same document.
#pragma once

namespace kvtest {

struct DocumentoGuardado {
  const char* coluna;
  const char* guardado;
  const char* digitado;
};

inline constexpr DocumentoGuardado DocumentosGuardados[] = {
    {"cpf", "52998224725", "529.982.247-25"},
    {"cpf", "529.982.247-25", "52998224725"},
    {"cgc", "11.222.333/0001-81", "11222333/0001-81"},
    {"cgc", "11222333000181", "11222333/0001-81"},
    {"cgc", "11222333/0001-81", "11.222.333/0001-81"},
};

}  // namespace kvtest
