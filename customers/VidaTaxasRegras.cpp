/*
 * Reads the typed rates, words the request for their release and works out and stores the
 * projected forecast. Rates travel as percentages, so 2 means 2%, and text that is no number
 * travels as NaN. LeTaxa feeds both the comparison and the log texts, and ValorProjetado gives the
 * amount that ProjetaMulta writes for each instalment. No state is kept here between calls.
 */
#include "customers/VidaTaxasRegras.h"

#include <QDateTime>
#include <cmath>

#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvCor.h"
#include "products/AutorDaSessao.h"

// A blank box reads as 0, not as an error. NaN compares false with everything, so callers must
// test with std::isnan before comparing.
double LeTaxa(const QString& Texto) {
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed().isEmpty() ? QStringLiteral("0") : Texto.trimmed(),
                                            LimitesNumero{4, 999999.99, false});
  return n.Valido ? n.Valor : std::nan("");
}

QString TextoTaxa(double Taxa) { return TextoValorBaixa(Taxa); }

// Compares values, not spelling: "2" and "2,00" are the same rate, and so are an empty box and
// "0". When either text is no number, the trimmed texts are compared instead.
bool TaxaAlterada(const QString& Anterior, const QString& Nova) {
  const double a = LeTaxa(Anterior), n = LeTaxa(Nova);
  if (std::isnan(a) || std::isnan(n)) return Anterior.trimmed() != Nova.trimmed();
  return std::abs(a - n) > 0.00005;
}

namespace {
// Text that is no number goes into the log as typed, so the record shows what was in the box.
QString duasCasasTaxa(const QString& t) {
  const double v = LeTaxa(t);
  return std::isnan(v) ? t.trimmed() : TextoTaxa(v);
}
}  // namespace

QString DetalheLiberacaoMulta(const QString& Anterior, const QString& Nova, const QString& Fantasia) {
  return QStringLiteral("Alteração do % da Multa de [") + duasCasasTaxa(Anterior) + QStringLiteral("] para [") +
         duasCasasTaxa(Nova) + QStringLiteral("] para Cliente ") + Fantasia;
}

// Unlike the fine, the interest is logged as typed: a daily rate such as "0,0333" would lose its
// last digits at two decimals.
QString DetalheLiberacaoJuros(const QString& Anterior, const QString& Nova, const QString& Fantasia) {
  return QStringLiteral("Alteração do % de Juros de [") + Anterior.trimmed() + QStringLiteral("] para [") +
         Nova.trimmed() + QStringLiteral("] Cliente ") + Fantasia;
}

AvisoBaixa AvisoJurosNaoAlterado(const SessaoPrograma& Sessao) {
  return {Sessao.Apelido() + QStringLiteral(", Juros não foi alterado !!!"), QStringLiteral("Atenção..."),
          QStringLiteral("ERRO"), QStringLiteral("DbgDebitos")};
}

// The release asks in the theme's colour.
bool LiberaTaxa(bool Multa, const QString& Anterior, const QString& Nova, const QString& Fantasia, int Cor) {
  // The text is the release's detail, which every log of it writes (a refused
  // attempt's too); none is preset, so a holder of the right is let through.
  return LiberacaoSupervisor(
      Multa ? QStringLiteral("Liberação de Multa") : QStringLiteral("Liberação de Juros"),
      QStringLiteral("LiberaJuros"), QString(), 0, Cor, 0,
      Multa ? DetalheLiberacaoMulta(Anterior, Nova, Fantasia) : DetalheLiberacaoJuros(Anterior, Nova, Fantasia));
}

// Only the fine is tested. An empty notice means that the projection may go on.
AvisoBaixa ChecaProjecao(const SessaoPrograma& Sessao, const TaxasAtraso& Taxas) {
  if (Taxas.Multa == 0)
    return {Sessao.Apelido() +
                QStringLiteral(", Para projetar multa é necessário colocar o Juros !!! Operação Abortada !!! "),
            kvtextos::kAtencao, QStringLiteral("ERRO"), QStringLiteral("EdMulta")};
  return {};
}

AvisoBaixa PerguntaProjecao(const SessaoPrograma& Sessao) {
  return {Sessao.Apelido() + QStringLiteral(", deseja que projete a multa direto no Financeiro ?"),
          QStringLiteral("Responda-me"), QStringLiteral("?"), QString()};
}

// Interest is simple and daily, taken on Valor without the fine. For 100.00 with a fine of 2 and
// interest of 0.1, ten days late: 100.00 + 2.00 + 1.00 = 103.00. Due today, due later or without a
// valid date, the result is 102.00.
Currency ValorProjetado(Currency Valor, const QDate& Vencimento, const QDate& Hoje, const TaxasAtraso& Taxas) {
  // The fine and the interest each at the cent, as the settlement and the
  // statement work them out: the stored forecast is money.
  const Currency multa = DinheiroVezes(Valor, Taxas.Multa / 100.0);
  if ((Taxas.Multa > 0 || Taxas.Juros > 0) && Vencimento.isValid() && Vencimento < Hoje)
    return Valor + multa + DinheiroVezes(Valor, Taxas.Juros / 100.0 * double(Vencimento.daysTo(Hoje)));
  return Valor + multa;
}

QString ProjetaMulta(const SessaoPrograma& Sessao, const QList<ParcelaVida>& Parcelas, const TaxasAtraso& Taxas,
                     const QString& Operador, const QString& Fantasia, TZConnection* Rede) {
  const MomentoServidor agora = AgoraServidor(Rede);
  // Data counts days from 30/12/1899 with the time as the fraction; floor drops the time, so
  // 46090.75 gives 09/03/2026. The server's clock is used, so the days late do not depend on the
  // workstation's date.
  const QDate hoje = QDate(1899, 12, 30).addDays(qint64(std::floor(agora.Data)));
  const QVariant dh = QDateTime::fromString(agora.DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  try {
    // The check must come before the updates and in the same transaction. An exception from either
    // skips the log below and comes back as the failure's text.
    ExecutaLancamento(
        [&] {
          // The fine is worked out from the amounts listed: each must still be
          // the stored one, or another workstation's change (its own
          // projection among them) would be lost or charged twice.
          TravaParcelasAbertas(Parcelas, Fantasia, Rede, QStringLiteral("confira as parcelas e projete a multa de novo"));
          // Every row gets the same hoje and dh, so one projection carries a single date and time
          // even if it runs past midnight.
          for (const ParcelaVida& p : Parcelas)
            ExecutaSqlLancamento(
                QStringLiteral("update recpag set valorprevisto=:v,operador=:o,datahoraatualizado=:dh where recno=:r"),
                {{QStringLiteral("v"), double(ValorProjetado(p.Valor, p.Vencimento, hoje, Taxas))},
                 {QStringLiteral("o"), Operador},
                 {QStringLiteral("dh"), dh},
                 {QStringLiteral("r"), p.Recno}},
                Rede);
        },
        Rede);
  } catch (const std::exception& e) {
    return Sessao.Apelido() + QStringLiteral(", a multa não foi projetada: ") + QString::fromUtf8(e.what());
  }
  // Reached only when the transaction went through, so the log does not tell of a projection that
  // was refused.
  GravaLog(AutorDaSessao(Sessao), QStringLiteral("Projeção de Multa"),
           QStringLiteral("Projetado Multa no Financeiro para o Cliente = ") + Fantasia);
  return {};
}

void NaoProjetouMulta(const SessaoPrograma& Sessao, const QString& Fantasia) {
  GravaLog(AutorDaSessao(Sessao), QStringLiteral("Projeção de Multa"),
           QStringLiteral("Não projetou Multa no Financeiro para o Cliente = ") + Fantasia);
}
