#include "common/UntFuncoesImpressao.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvImpressoras.h"

namespace impr = kv::impressao;

namespace {
std::function<void()>& aberturaEscolha() {
  static std::function<void()> a;
  return a;
}
}  // namespace

QStringList ListaImpressorasEscolha() {
  impr::AtualizaImpressoras();
  QStringList l;
  for (const QString& n : impr::NomesImpressoras()) l << TiraEspacos(n).toUpper();
  return l;
}

void CarregaImpressoras() { impr::AtualizaImpressoras(); }

void GuardaImpressoraAtual() {
  const int i = impr::IndiceAtual();
  if (i >= 0) NomeImpressoraAtual = impr::ImpressoraDe(i).Nome;
}

QString ImpressoraAtual() {
  GuardaImpressoraAtual();
  return TiraEspacos(MaiusculoSemAspas(impr::ImpressoraDe(impr::IndiceAtual()).Nome));
}

void VerificaImpressoraPadrao(const QString& Nome) {
  MostraAlerta(QStringLiteral("Verificando Impressora Padrão"));
  if (TiraEspacos(ImpressoraAtual().toUpper()) != TiraEspacos(Nome.toUpper())) {
    IndiceImpressoraEscolhida = QString::number(ListaImpressorasEscolha().indexOf(TiraEspacos(Nome).toUpper()));
    DefineImpressoraPadrao();
    // The new default is the current printer too.
    impr::DefineIndiceAtual(-1);
  }
  MostraAlerta(QString());
}

void AtivaImpressora(const QString& Nome, int Indice) {
  const QString nome = TiraEspacos(Nome);
  if (!nome.isEmpty()) {
    PrintDos.PrinterName = nome;
    IndiceImpressoraEscolhida = QString::number(ListaImpressorasEscolha().indexOf(nome.toUpper()));
  } else if (Indice >= 0) {
    IndiceImpressoraEscolhida = QString::number(Indice);
  }
  const int escolhida = IndiceImpressoraEscolhida.toInt();
  if (escolhida < 0) {
    impr::DefineIndiceAtual(-1);
    return;
  }
  impr::DefineIndiceAtual(escolhida);
  // Then the exact name decides: the default printer when it is not in the list.
  impr::DefineIndiceAtual(impr::NomesImpressoras().indexOf(nome));
  PrintDos.PrinterName = nome;
  const QSizeF papel = impr::PapelDe(impr::ImpressoraDe(escolhida));
  LarguraPapelAtiva = QString::number(qRound(papel.width() * 10));
  AlturaPapelAtiva = QString::number(qRound(papel.height() * 10));
}

bool ExisteImpressora(const QString& Nome, const QString& Mostra, const QString& Contexto) {
  if (Nome.isEmpty()) return false;
  const QString nome = TiraEspacos(Nome).toUpper();
  int achou = -1;
  const QStringList lista = ListaImpressorasEscolha();
  for (int i = 0; i < lista.size(); ++i)
    if (TiraEspacos(lista[i]).toUpper() == nome) achou = i;
  if (achou >= 0) return true;
  const QString contexto = Contexto.toLower();
  if (Mostra == QLatin1String("S") && !QStringLiteral("tablet,terminal,pocket").contains(contexto))
    MostraMensagem(UsuarioLogado + QStringLiteral(", a impressora [") + Nome +
                       QStringLiteral("] não foi encontrada na lista de impressoras disponiveis não será possível "
                                      "Imprimir !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  GravaLog(Contexto, QStringLiteral("Impressora [") + Nome +
                         QStringLiteral("] não encontrada na relação de impressoras disponiveis para o micro [") +
                         NomeComputador + QStringLiteral("]"));
  return false;
}

void AbreEscolhaImpressora() {
  if (aberturaEscolha()) aberturaEscolha()();
}

void DefineAberturaEscolhaImpressora(std::function<void()> Abertura) { aberturaEscolha() = std::move(Abertura); }
