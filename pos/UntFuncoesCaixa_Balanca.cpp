/*
 * Reads the weight of an item from the scale capture registered through DefineCapturaBalanca and
 * hands it to the item entry. LePesoBalanca repeats captures until one is above zero or the user
 * gives up, then compares it with the last accepted weight, which is kept in the capture object
 * itself. The capture pointer and the pause are shared by the whole process.
 */
#include <QThread>

#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "pos/GrBalancaRegras.h"
#include "pos/UntFuncoesCaixa.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// Returns a reference to the static pointer, so the same function serves to read and to set it.
TCapturaBalanca*& capturaBalancaAtual() {
  static TCapturaBalanca* c = nullptr;
  return c;
}

std::function<void(int)>& pausa() {
  static std::function<void(int)> p = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  return p;
}

}  // namespace

namespace kv::teste {
void definePausaBalanca(std::function<void(int ms)> p) {
  // An empty function restores the real pause.
  pausa() = p ? std::move(p) : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}
}  // namespace kv::teste

// Only the pointer is kept, with no ownership: whoever registers a capture must replace it or set
// null before destroying it.
void DefineCapturaBalanca(TCapturaBalanca* Captura) { capturaBalancaAtual() = Captura; }
TCapturaBalanca* CapturaBalanca() { return capturaBalancaAtual(); }

void InstalaLePesoBalanca() { DefineLePesoBalanca(LePesoBalanca); }

std::optional<double> LePesoBalanca(const SessaoCaixa& Sessao, const QString& Descricao) {
  TCapturaBalanca* captura = capturaBalancaAtual();
  if (Sessao.Config.Balanca.trimmed().isEmpty() || !captura) {
    MostraMensagem(
        Sessao.Apelido() + QStringLiteral(", Produto definido como pesável não pode ser vendido sem utilização "
                                       "da balança. Verifique no Cadastro de Estoque ou ative a balança !!!"),
        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return std::nullopt;
  }
  // One cycle is a first capture plus up to three more (tentativa 2 to 4), each after a pause;
  // only then is the user asked, and "SIM" starts another cycle.
  for (;;) {
    captura->CapturaPeso(Sessao.Apelido(), Descricao, 1000);
    for (int tentativa = 2; tentativa <= 4 && captura->PesoLiquido <= 0; ++tentativa) {
      pausa()(1000);
      MostraAlerta(QStringLiteral("Tentativa ler Balaça == ") + QString::number(tentativa));
      captura->CapturaPeso(Sessao.Apelido(), Descricao, 1000);
    }
    if (captura->PesoLiquido > 0) break;
    if (MostraMensagem(Sessao.Apelido() + QStringLiteral(" o peso capturado da balança parece incorreto [") +
                           captura->TextoPeso +
                           QStringLiteral("] deseja que eu tente novamente ? se responder (NÃO) a inclusão do ítem na "
                                          "compra sera cancelado !!! "),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM")) {
      MostraAlerta(QString());
      return std::nullopt;
    }
  }
  const double lido = captura->PesoLiquido;
  const QString textoLido = captura->TextoPeso;
  // A reference, so the assignment further down updates the capture object for the next weighing.
  std::optional<double>& anterior = captura->PesoAnterior;
  const QString textoAnterior = anterior ? FormatFloat(QStringLiteral("##0.000"), *anterior) : QString();
  std::optional<double> peso;
  // An empty optional never equals a number, so a first weighing passes. After 1.250 is accepted,
  // another 1.250 is refused and leaves the stored weight alone, while 1.300 is accepted and
  // replaces it.
  if (anterior == lido) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(" a pesagem anterior [") + textoAnterior +
                       QStringLiteral("] esta igual a pesagem atual [") + textoLido +
                       QStringLiteral("] refaça a pesagem !!!"),
                   QStringLiteral("Atencão !!!"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    GravaLog(AutorLogDaSessao(Sessao), QStringLiteral("Balança erro"),
             QStringLiteral("Peso anterior = ") + textoAnterior + QStringLiteral(" igual ao peso atual = ") +
                 textoLido);
  } else {
    GravaLog(AutorLogDaSessao(Sessao), QStringLiteral("Balança"),
             QStringLiteral("anterior = ") + textoAnterior + QStringLiteral(" atual = ") + textoLido);
    anterior = lido;
    peso = lido;
  }
  MostraAlerta(QString());
  return peso;
}
