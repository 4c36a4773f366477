#include "maintenance/AutorRegras.h"

#include <QRandomGenerator>
#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"

namespace kv::autoria {

QString MensagemSorteada(TZConnection* Conexao, const Sorteio& Sorteia) {
  TZQuery q(Conexao);
  if (!AbreConsulta(&q, Conexao, QStringLiteral("select * from biblia")) || q.IsEmpty()) return QString();
  const int n = q.RecordCount();
  const int escolhido = std::clamp(Sorteia ? Sorteia(n) : QRandomGenerator::global()->bounded(n), 0, n - 1);
  q.First();
  for (int i = 0; i < escolhido; ++i) q.Next();
  const QString texto = q.FieldByName(QStringLiteral("Descricao"))->AsString();
  q.Close();
  return texto;
}

GeometriaProverbios GeometriaDosProverbios(QSize Texto, QSize Botao, QSize Tela, int AlturaBarra) {
  GeometriaProverbios g;
  g.Painel = QSize(Texto.width() + Texto.width() / 2, std::max(2 * Texto.height(), 175));
  g.Texto = QPoint((g.Painel.width() - Texto.width()) / 2, g.Painel.height() / 4 + 2);
  g.Botao = QPoint(g.Painel.width() - 70 - Botao.width(), g.Painel.height() - 13 - Botao.height());
  g.Janela = QPoint((Tela.width() - g.Painel.width()) / 2,
                    AlturaBarra + (Tela.height() - AlturaBarra - g.Painel.height()) / 2);
  return g;
}

int FiguraDosCreditos(int Sorteio) { return Sorteio == 1 ? 0 : 2; }

QStringList TextoDosCreditos() {
  return {QString(),
          QStringLiteral("Kelvor Caixa ") + VersaoPrograma,
          QStringLiteral("Gestão comercial e frente de caixa"),
          QStringLiteral("para o varejo brasileiro."),
          QString(),
          QStringLiteral("Desenvolvido e mantido pela equipe Kelvor."),
          QStringLiteral("Todos os direitos reservados.")};
}

QSize PainelDosCreditos(QSize Escolhida, QSize Terceira, int AlturaMemo) {
  return QSize(Escolhida.width(), Terceira.height() + AlturaMemo);
}

}  // namespace kv::autoria
