/*
 * Keeps the program's current printer, the chosen index and the default printer in step, and sends
 * reports to paper or to the preview. The printer list and the current index live in
 * kv::impressao; the chosen index, the raw printer's name and the paper values are program-wide
 * variables that these routines overwrite. Positions refer to the list as last read, so it is read
 * again before a name is turned into an index. The screens install the chooser and the preview as
 * callbacks, and until then the calls that need them open no window.
 */
#include "common/UntFuncoesImpressao.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"

namespace impr = kv::impressao;

namespace {
// The static local is built at the first call, so a callback can be installed at any point of the
// start-up. The returned reference serves both to install it and to call it.
std::function<void()>& aberturaEscolha() {
  static std::function<void()> a;
  return a;
}
VisualizacaoRelatorio& visualizacao() {
  static VisualizacaoRelatorio v;
  return v;
}
}  // namespace

QStringList ListaImpressorasEscolha() {
  impr::AtualizaImpressoras();
  QStringList l;
  for (const QString& n : impr::NomesImpressoras()) l << TiraEspacos(n).toUpper();
  return l;
}

void CarregaImpressoras() { impr::AtualizaImpressoras(); }

// With a negative index, no printer explicitly selected, NomeImpressoraAtual keeps its former
// value.
void GuardaImpressoraAtual() {
  const int i = impr::IndiceAtual();
  if (i >= 0) NomeImpressoraAtual = impr::ImpressoraDe(i).Nome;
}

// Reading the name also refreshes NomeImpressoraAtual, so this is not a pure query.
QString ImpressoraAtual() {
  GuardaImpressoraAtual();
  return TiraEspacos(MaiusculoSemAspas(impr::ImpressoraDe(impr::IndiceAtual()).Nome));
}

void VerificaImpressoraPadrao(const QString& Nome) {
  MostraAlerta(QStringLiteral("Verificando Impressora Padrão"));
  if (TiraEspacos(ImpressoraAtual().toUpper()) != TiraEspacos(Nome.toUpper())) {
    // DefineImpressoraPadrao takes no argument, so the choice is stored in
    // IndiceImpressoraEscolhida before the call. A name that is not in the list stores "-1".
    IndiceImpressoraEscolhida = QString::number(ListaImpressorasEscolha().indexOf(TiraEspacos(Nome).toUpper()));
    DefineImpressoraPadrao();
    // The new default is the current printer too.
    impr::DefineIndiceAtual(-1);
  }
  MostraAlerta(QString());
}

void AtivaImpressora(const QString& Nome, int Indice) {
  const QString nome = TiraEspacos(Nome);
  // An empty name with a negative Indice changes neither variable, so the index chosen earlier is
  // used again below.
  if (!nome.isEmpty()) {
    PrintDos.PrinterName = nome;
    IndiceImpressoraEscolhida = QString::number(ListaImpressorasEscolha().indexOf(nome.toUpper()));
  } else if (Indice >= 0) {
    IndiceImpressoraEscolhida = QString::number(Indice);
  }
  const int escolhida = IndiceImpressoraEscolhida.toInt();
  // No position to select: the current printer goes back to the default, and the paper values stay
  // as the last activation left them.
  if (escolhida < 0) {
    impr::DefineIndiceAtual(-1);
    return;
  }
  impr::DefineIndiceAtual(escolhida);
  // Then the exact name decides: the default printer when it is not in the list.
  impr::DefineIndiceAtual(impr::NomesImpressoras().indexOf(nome));
  PrintDos.PrinterName = nome;
  // The paper comes from the position found without regard to case, while the current printer
  // needs the exact name. For an installed "Caixa", asking for "CAIXA" takes its paper but leaves
  // the default printer current.
  const QSizeF papel = impr::PapelDe(impr::ImpressoraDe(escolhida));
  // Stored as text in tenths, rounded: a width of 80 becomes "800" and 79.96 also becomes "800".
  LarguraPapelAtiva = QString::number(qRound(papel.width() * 10));
  AlturaPapelAtiva = QString::number(qRound(papel.height() * 10));
}

bool ExisteImpressora(const QString& Nome, const QString& Mostra, const QString& Contexto) {
  // An empty name is refused at once, with neither a message nor a log line.
  if (Nome.isEmpty()) return false;
  const QString nome = TiraEspacos(Nome).toUpper();
  int achou = -1;
  const QStringList lista = ListaImpressorasEscolha();
  for (int i = 0; i < lista.size(); ++i)
    if (TiraEspacos(lista[i]).toUpper() == nome) achou = i;
  if (achou >= 0) return true;
  // The context is looked up as a piece of the text, so "Terminal" and "term" both silence the
  // message, while "terminal 2" does not. The log line below is written in either case.
  const QString contexto = Contexto.toLower();
  // An empty context is no piece of the list: the user is told.
  const bool semTela = !contexto.isEmpty() && QStringLiteral("tablet,terminal,pocket").contains(contexto);
  if (Mostra == QLatin1String("S") && !semTela)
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

EscolhaImpressora MontaEscolhaImpressora() {
  EscolhaImpressora e;
  e.Nomes = ListaImpressorasEscolha();
  // Read after the list, which was just refreshed. An index beyond its end selects nothing: with 3
  // printers, index 3 gives -1.
  const int atual = impr::IndiceAtual();
  e.Selecionada = atual < e.Nomes.size() ? atual : -1;
  return e;
}

QString ConfirmaEscolhaImpressora(int Indice) {
  // Printers may have gone since the chooser was filled, so the list is read again before the
  // index is checked against it.
  impr::AtualizaImpressoras();
  if (Indice < 0 || Indice >= impr::Impressoras().size())
    return UsuarioLogado + QStringLiteral(", a impressora escolhida não está mais disponível, escolha outra !!!");
  impr::DefineIndiceAtual(Indice);
  IndiceImpressoraEscolhida = QString::number(Indice);
  if (!DefineImpressoraPadrao())
    return UsuarioLogado + QStringLiteral(", não foi possível definir a impressora [") +
           impr::ImpressoraDe(Indice).Nome + QStringLiteral("] como padrão !!!");
  return QString();
}

void DefineVisualizacaoRelatorio(VisualizacaoRelatorio Visualizacao) { visualizacao() = std::move(Visualizacao); }

bool VisualizaPaginas(QObject* Formulario, std::shared_ptr<const kv::rel::Paginas> Paginas) {
  // Tested before the pages are handed over, since calling an empty std::function throws.
  if (!visualizacao()) return false;
  visualizacao()(Formulario, nullptr, std::move(Paginas));
  return true;
}

namespace {

// The page footer band of a report (the band printed at the foot of every page).
TRLElement* rodapeDe(TRLReport* r) {
  // The first footer band among the report's direct children is taken; without one the caller
  // leaves the margins alone.
  for (TRLElement* e : r->Children())
    if (auto* b = dynamic_cast<TRLBand*>(e); b && b->BandType == btFooter) return b;
  return nullptr;
}

void avisaFalha(const QString& motivo) {
  MostraMensagem(UsuarioLogado + QStringLiteral(", não foi possível imprimir o relatório (") + motivo +
                     QStringLiteral("). Verifique a impressora e imprima de novo !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

}  // namespace

// The current printer is read once, so the paper that shapes the page and the printer that
// receives it are the same. The layout is settled before Prepare builds the pages, and changes
// made to the report after that do not belong to this run.
void ImprimeVisualizaRelatorio(QObject* Formulario, TRLReport* Relatorio, TRLElement* Controle1, TRLElement* Controle2,
                               TRLElement* Controle3, const QString& Modo) {
  if (!Relatorio) return;
  const impr::Impressora impressora = impr::ImpressoraAtual();
  const QSizeF papel = impr::PapelDe(impressora);
  // A report with PapelProprio set keeps its own paper; the centring below then works on that
  // size.
  if (!Relatorio->PageSetup.PapelProprio) {
    Relatorio->PageSetup.PaperSize = fpCustom;
    Relatorio->PageSetup.PaperWidth = papel.width();
    Relatorio->PageSetup.PaperHeight = papel.height();
  }
  if (Modo == QLatin1String("PNF") || Modo == QLatin1String("VNF")) {
    // The margin that centres the page footer band on the paper.
    if (TRLElement* rodape = rodapeDe(Relatorio)) {
      // Half of the width left over, turned into millimetres and cut to a whole number. A band
      // wider than the page would give a negative margin, so 0 is the floor.
      const double margem = std::max(0.0, (Relatorio->LarguraPagina() - rodape->Width) / 2) / kv::rel::UnidadesPorMm;
      Relatorio->Margins.LeftMargin = static_cast<int>(margem);
      Relatorio->Margins.RightMargin = static_cast<int>(margem);
    }
  } else {
    // On a usable width of 700, a control 300 wide starts at 200. Null controls are skipped, so a
    // caller may pass fewer than three.
    for (TRLElement* c : {Controle1, Controle2, Controle3})
      if (c) c->Left = static_cast<int>((Relatorio->LarguraUtil() - c->Width) / 2);
  }
  try {
    Relatorio->Prepare();
    // Any mode that begins with V ends here, including when no preview is installed, so a preview
    // request never reaches the printer.
    if (Modo.startsWith(QLatin1Char('V'))) {
      if (visualizacao())
        visualizacao()(Formulario, Relatorio, std::make_shared<const kv::rel::Paginas>(Relatorio->TomaPaginas()));
      else GravaLog(QStringLiteral("ImprimeVisualizaRelatorio"), QStringLiteral("Visualização sem janela instalada"));
      return;
    }
    QString erro;
    const impr::ServicoSaida& saida = impr::Saida();
    // Success needs both a true result and an empty erro. A refusal that brings its own text keeps
    // it, and one without text gets the general sentence with the printer's name; both then reach
    // avisaFalha.
    if (!saida.imprime) erro = QStringLiteral("não há como imprimir relatórios nesta estação");
    else if (!saida.imprime(Relatorio->Pages(), impressora, 1, 0, 1, &erro) && erro.isEmpty())
      erro = QStringLiteral("a impressora %1 não aceitou o relatório").arg(impressora.Nome);
    else if (erro.isEmpty()) return;
    avisaFalha(erro);
  } catch (const std::exception& e) {
    avisaFalha(QString::fromUtf8(e.what()));
  }
}
