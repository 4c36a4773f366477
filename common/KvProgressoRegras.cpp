#include "common/KvProgressoRegras.h"

#include <algorithm>

AcaoProgresso AcaoDoComando(const QString& Comando, bool JanelaAberta) {
  const QString c = Comando.toLower();
  if (c == QLatin1String("fechar")) return JanelaAberta ? AcaoProgresso::Fechar : AcaoProgresso::Nada;
  if (c == QLatin1String("remontar")) return JanelaAberta ? AcaoProgresso::Remontar : AcaoProgresso::Nada;
  if (c == QLatin1String("criar")) return AcaoProgresso::Criar;
  if (c == QLatin1String("andamento")) return JanelaAberta ? AcaoProgresso::Mostrar : AcaoProgresso::Criar;
  return AcaoProgresso::Nada;
}

namespace {
// A gauge's position after a change: between 0 and its maximum.
int limita(int posicao, int maximo) { return std::clamp(posicao, 0, std::max(0, maximo)); }
}  // namespace

bool AplicaPassoProgresso(EstadoProgresso& e, const QString& Titulo, const QString& Texto, int Passo, int Maximo) {
  if (Passo == -1) {
    e.Maximo = Maximo;
    e.Posicao = limita(e.Posicao, e.Maximo);
  } else if (Passo > 1) {
    e.MaximoPizza = Passo;
    e.PosicaoPizza = 0;
  }
  if (!Titulo.isEmpty()) e.Titulo = QStringLiteral(" ") + Titulo;
  if (!Texto.isEmpty()) e.Texto = Texto;
  if (Passo == 1) e.Posicao = limita(e.Posicao + 1, e.Maximo);
  if (Maximo == 1) {
    e.Posicao = limita(e.Posicao + 1, e.Maximo);
    if (e.Posicao == e.Maximo) e.Posicao = 0;
  }
  return e.Posicao == 0;
}
