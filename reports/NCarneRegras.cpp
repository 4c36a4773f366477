/*
 * Keeps the instalment page's layout in step between the designer and its row in configcarne. The
 * order of CamposCarne ties everything together: position i of a LayoutCarne belongs to field i,
 * whose prefix names its three columns. Reading fills the positions in that order, and saving
 * flattens layouts into column lists so that the one read, the one edited and the one now stored
 * can be compared. The pointer functions are plain arithmetic on pixels and keep no state.
 */
#include "reports/NCarneRegras.h"

#include <QStringList>
#include <algorithm>

#include "common/core/NumeroDigitado.h"
#include "customers/VidaCarneRegras.h"
#include "app/core/FrmVariaveis.h"
#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace ncarne {

// Built on the first call and shared after that. Field n of type t sits at index t * 4 + n - 1:
// "End2" is 1 * 4 + 1 = 5, with columns End2Left, End2Top and End2Width.
const QList<CampoCarne>& CamposCarne() {
  static const QList<CampoCarne> campos = [] {
    const struct {
      const char *Nome, *Coluna, *Legenda;
    } tipos[] = {{"Cli", "cli", "Nome do Cliente"},       {"End", "End", "Endereço do cliente"},
                 {"Emi", "Emi", "Data Emissão / Compra"}, {"Ven", "Ven", "Data Vencimento"},
                 {"Doc", "Doc", "Número do Documento"},   {"Tot", "Tot", "Total da Compra"},
                 {"Val", "Val", "Valor Parcela"}};
    QList<CampoCarne> l;
    for (const auto& t : tipos)
      for (int n = 1; n <= 4; ++n) {
        // The second customer label is named in lower case, as the layout's forms know it.
        const QString nome = (n == 2 && QLatin1String(t.Nome) == QLatin1String("Cli"))
                                 ? QStringLiteral("cli2")
                                 : QLatin1String(t.Nome) + QString::number(n);
        l.append({nome, QLatin1String(t.Coluna) + QString::number(n), QString::fromUtf8(t.Legenda)});
      }
    return l;
  }();
  return campos;
}

namespace {
const char* const finaisCarne[] = {"Left", "Top", "Width"};
}

LayoutCarne LeLayoutCarne(TZConnection* Conexao) {
  LayoutCarne l;
  // Sized before the query, so a layout without a row still has all 28 positions, at zero, and
  // Recno 0, which the save tests.
  l.Posicoes.resize(CamposCarne().size());
  TZQuery q(Conexao);
  AbreConsultaParametros(&q, Conexao, QStringLiteral("select * from configcarne order by recno limit 1"), {});
  if (!q.Active() || q.IsEmpty()) return l;
  l.Recno = q.FieldByName(QStringLiteral("Recno"))->AsLargeInt();
  l.PapelAlt = q.FieldByName(QStringLiteral("PapelAlt"))->AsFloat();
  l.PapelLargura = q.FieldByName(QStringLiteral("PapelLargura"))->AsInteger();
  l.Atualizado = q.FieldByName(QStringLiteral("Atualizado"))->Value().toDateTime();
  for (qsizetype i = 0; i < CamposCarne().size(); ++i) {
    const QString& c = CamposCarne()[i].Coluna;
    PosicaoCampo& p = l.Posicoes[i];
    p.Left = q.FieldByName(c + QStringLiteral("Left"))->AsInteger();
    p.Top = q.FieldByName(c + QStringLiteral("Top"))->AsInteger();
    p.Width = q.FieldByName(c + QStringLiteral("Width"))->AsInteger();
  }
  return l;
}

namespace {
// The layout's columns in configcarne, the paper first, then each field's three.
ValoresColunas colunasLayoutCarne(const LayoutCarne& L) {
  ValoresColunas v{{QStringLiteral("PapelAlt"), L.PapelAlt}, {QStringLiteral("PapelLargura"), L.PapelLargura}};
  for (qsizetype i = 0; i < CamposCarne().size() && i < L.Posicoes.size(); ++i) {
    const PosicaoCampo& p = L.Posicoes[i];
    const int valores[] = {p.Left, p.Top, p.Width};
    for (int k = 0; k < 3; ++k) v.append({CamposCarne()[i].Coluna + QLatin1String(finaisCarne[k]), valores[k]});
  }
  return v;
}
}  // namespace

LayoutCarne GravaLayoutCarne(TZConnection* Conexao, const QString& Apelido, const LayoutCarne& Layout,
                             const LayoutCarne& Lido) {
  ConflitosColunas conflitos;
  ExecutaLancamento(
      [&] {
        // Should the body run more than once, only the last run's conflicts are told.
        conflitos.clear();
        const ValoresColunas valores = colunasLayoutCarne(Layout);
        // Still the same row when another save came between: the first one, held
        // until the commit.
        TZQuery trava(Conexao);
        AbreConsultaParametros(&trava, Conexao,
                               QStringLiteral("select recno from configcarne order by recno limit 1 for update"), {});
        // Read only after the lock is taken, so that no other save can change the row between this
        // comparison and the update.
        const LayoutCarne atual = LeLayoutCarne(Conexao);
        if (atual.Recno == 0) {
          QStringList colunas, nomes;
          ParametrosSql par;
          for (const ValorColuna& c : valores) {
            colunas << c.Nome;
            // The column's name is also its parameter's name; only names from the fixed field list
            // enter the statement's text, the values are bound.
            nomes << u':' + c.Nome;
            par.append({c.Nome, c.Valor});
          }
          ExecutaSqlLancamento(QStringLiteral("insert into configcarne (Atualizado,") + colunas.join(u',') +
                                   QStringLiteral(") values (now(),") + nomes.join(u',') + u')',
                               par, Conexao);
          return;
        }
        // Only what the user changed since the layout was read (all of it when
        // none was stored then): what another workstation changed meanwhile in
        // the other fields stays; a field both changed takes the user's.
        const GravacaoDeColunas g = ColunasParaGravar(Lido.Recno ? colunasLayoutCarne(Lido) : ValoresColunas(), valores,
                                                      colunasLayoutCarne(atual));
        conflitos = g.Conflitos;
        ParametrosSql par;
        // Atualizado comes first, so the set list is never empty, even when the user changed no
        // column.
        const QStringList atribui = QStringList{QStringLiteral("Atualizado=now()")} + AtribuicoesDasColunas(g.Colunas, par);
        par.append({QStringLiteral("recnoLayout"), atual.Recno});
        ExecutaSqlLancamento(QStringLiteral("update configcarne set ") + atribui.join(u',') +
                                 QStringLiteral(" where Recno=:recnoLayout"),
                             par, Conexao);
      },
      Conexao);
  // Told after the posting, so the row is not held locked while the user reads the message. The
  // reread below then brings the server's time and the other workstation's values.
  AvisaConflitosAlteracao(nullptr, Apelido, QStringLiteral("o lay-out do carnê"), conflitos);
  return LeLayoutCarne(Conexao);
}

QString TextoAtualizado(const QDateTime& Atualizado) {
  return QStringLiteral("Atualizado em ") +
         (Atualizado.isValid() ? Atualizado.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
}

QString TextoFoco(const QString& Legenda) { return QStringLiteral("Em Foco -> ") + Legenda; }

QString TextoPosicao(int Left, int Top) {
  return QStringLiteral("( ") + QString::number(Left) + QStringLiteral(" , ") + QString::number(Top) +
         QStringLiteral(" )");
}

QString TextoTamanho(int Width) { return QStringLiteral("( ") + QString::number(Width) + QStringLiteral(" )"); }

bool NaBordaDireita(int X, int Largura) { return X >= Largura - 3; }

// With a width of 100, X = 50 gives 53, X = 97 or 98 leaves 100 and X = 99 gives 101. The small
// dead zone keeps the edge steady: after either change the same X gives the same width again.
int LarguraArrastada(int Largura, int X) {
  constexpr int minima = 4;
  if (X < Largura - 3) return std::max(minima, std::min(Largura, X + 3));
  if (X >= Largura - 1) return std::max(Largura, X + 2);
  return Largura;
}

PosicaoCampo PosicaoArrastada(const PosicaoCampo& Atual, int X, int Y, int GrabX, int GrabY, int LarguraArea,
                              int AlturaArea) {
  // At least a few pixels of the label stay on the area, to be grabbed again.
  constexpr int visivel = 8;
  PosicaoCampo p = Atual;
  // X counts from the label itself, so X - GrabX is the step to make: Left 100, grabbed at 5,
  // pointer at 12 gives 107. In an area 300 wide Left stops at 292. The inner max keeps the upper
  // limit from falling below 0, which std::clamp does not allow.
  p.Left = std::clamp(Atual.Left + X - GrabX, 0, std::max(0, LarguraArea - visivel));
  p.Top = std::clamp(Atual.Top + Y - GrabY, 0, std::max(0, AlturaArea - visivel));
  return p;
}

bool NaBordaInferior(int Y, int Altura) { return Y >= Altura - 3; }

// This only shrinks: a height of 400 with Y = 300 gives 302, and from Y = 398 on it stays 400.
int AlturaArrastada(int Altura, int Y, int Minimo) {
  if (Y < Altura - 2) return std::max(Minimo, Y + 2);
  return Altura;
}

QString PerguntaGravarLayout(const QString& Apelido) {
  return Apelido + QStringLiteral(", O Lay-Out foi Alterado deseja grava-lo ?");
}

MedidaPapel LeMedidaPapel(const QString& Apelido, const QString& Campo, const QString& Texto, int Casas) {
  LimitesNumero lim;
  lim.Casas = Casas;
  lim.Maximo = 9999;
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed(), lim);
  MedidaPapel m;
  if (!n.Valido) {
    m.Recusa = TextoNumeroRecusado(Apelido, Campo, n);
    return m;
  }
  // The limits passed above set only the decimal places and the maximum, so zero and negatives are
  // refused here. The copy keeps what was typed and changes just the reason; Valor stays 0 in a
  // refusal, so Valida must be checked first.
  if (n.Valor <= 0) {
    NumeroDigitado zero = n;
    zero.Motivo = QStringLiteral("deve ser maior que zero");
    m.Recusa = TextoNumeroRecusado(Apelido, Campo, zero);
    return m;
  }
  m.Valida = true;
  m.Valor = n.Valor;
  return m;
}

void PreencheTesteCarne(const QDate& Hoje, const QString& Tabela, TZConnection* Conexao) {
  ParcelaCarne p;
  p.Cliente = QStringLiteral("Nome de cliente teste");
  p.Emissao = p.Vencimento = Hoje;
  p.Documento = QStringLiteral("Numero Venda");
  p.Valor = 23.67;
  // The same instalment goes into each of the page's four copies, so every field of the layout has
  // something to show.
  PreencheImpCarne({p, p, p, p}, QStringLiteral("endereco de cliente teste"), 123.45, Tabela, Conexao);
}

}  // namespace ncarne

namespace ncarne {
QString TextoMedida(double Valor) { return FormatFloat(QStringLiteral("0.####"), Valor); }
}  // namespace ncarne
