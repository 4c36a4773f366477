/*
 * Holds the steps the preview windows share: preparing the printer panel, checking a page range,
 * printing it and returning to the calling screen. PreparaImpressoras and ImprimeFaixa communicate
 * through the program-wide strings IndiceImpressoraSistema and IndiceImpressoraEscolhida, so the
 * first has to run before the second.
 */
#include "reports/gui/PreImpComum.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/ManutencaoInicial.h"
#include "platform/KvImpressoras.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvForm.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/PreImpNwRegras.h"

namespace preimp {

namespace {
void pinta(QWidget* w, TColor cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, kv::CorQt(cor));
  w->setPalette(p);
}
}  // namespace

// The texts, the caption and the enabled state all come from the one Faixa value, so the save
// panels and the printer panels follow the same rule for a given page count.
void PreparaFaixa(int paginas, QRadioButton* todas, QRadioButton* faixa, QLineEdit* inicio, QLineEdit* fim) {
  const Faixa f = FaixaPaginas(paginas);
  todas->setChecked(true);
  todas->setText(f.captionTodas);
  faixa->setEnabled(f.faixaHabilitada);
  for (QLineEdit* e : {inicio, fim}) {
    e->setEnabled(f.faixaHabilitada);
    pinta(e, f.faixaHabilitada ? clWhite : clSilver);
  }
  inicio->setText(f.inicio);
  fim->setText(f.fim);
}

bool PreparaImpressoras(QComboBox* lista) {
  if (!VerificaImpressoraInstalada()) return false;
  // Both strings start equal, so a panel that is cancelled leaves no difference for a closing
  // window to undo.
  IndiceImpressoraSistema = QString::number(kv::impressao::IndiceAtual());
  IndiceImpressoraEscolhida = IndiceImpressoraSistema;
  lista->clear();
  // The list must keep the order of the program's printers: ImprimeFaixa uses the selected row
  // directly as the printer index.
  lista->addItems(kv::impressao::NomesImpressoras());
  lista->setCurrentIndex(kv::impressao::IndiceAtual());
  return true;
}

void ConfereNumerosDaFaixa(QLineEdit* inicio, QLineEdit* fim, const QString& titulo) {
  for (QLineEdit* e : {inicio, fim})
    if (!PaginaDaFaixa(e->text()))
      MostraMensagem(MensagemPaginaInvalida(ApelidoLogado), titulo, QStringLiteral("OK"), 0, clRed, 0, 0, e);
}

void ImprimeFaixa(const kv::rel::Paginas& paginas, QComboBox* lista, QLineEdit* inicio, QLineEdit* fim,
                  const QString& tituloFaixa, bool volta) {
  // A range edit left blank or holding letters would read as page 0 and print
  // pages the user never asked for.
  ConfereNumerosDaFaixa(inicio, fim, tituloFaixa);
  const int primeira = PaginaDaFaixa(inicio->text()).value_or(0), ultima = PaginaDaFaixa(fim->text()).value_or(0);
  if (!FaixaValida(primeira, ultima))
    MostraMensagem(MensagemFaixaInvalida(ApelidoLogado), tituloFaixa, QStringLiteral("OK"), 0, clRed, 0, 0, inicio);
  // Read before the next lines change the current printer; with volta this is the index that is
  // put back.
  const int antes = kv::impressao::IndiceAtual();
  const int escolhida = lista->currentIndex();
  kv::impressao::DefineIndiceAtual(escolhida);
  IndiceImpressoraEscolhida = QString::number(escolhida);
  if (IndiceImpressoraEscolhida != IndiceImpressoraSistema) DefineImpressoraPadrao();
  QString erro;
  const bool ok = kv::rel::ImprimePaginas(paginas, kv::impressao::ImpressoraDe(escolhida), primeira, ultima, 1, &erro);
  // The printer is restored before the result is examined, so a failed print restores it as well.
  if (volta) {
    IndiceImpressoraEscolhida = QString::number(antes);
    DefineImpressoraPadrao();
  }
  if (!ok)
    MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível imprimir: ") + erro + QStringLiteral(" !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void LigaCorEntrada(QWidget* w) {
  // TColor stores blue, green and red from the high byte down, so 0x80FFFF is blue 128, green 255
  // and red 255.
  kv::Eventos(w)->OnEnter = [w](QObject*) { pinta(w, 0x80FFFF); };
  kv::Eventos(w)->OnExit = [w](QObject*) { pinta(w, clWindow); };
}

void VoltaTelaAposPrevia() {
  if (auto* tela = qobject_cast<TForm*>(EstoqueSaidaAberta)) FormularioAberto(tela, wsMaximized, true);
  // With no movement screen to go back to, the assistant's window comes up.
  else if (TForm* assistente = JanelaAssistenteEmUso()) FormularioAberto(assistente, wsNormal, true);
  // Runs on each path, even when no window was brought back, and only after EstoqueSaidaAberta has
  // been read.
  FechaTelaAtiva();
}

}  // namespace preimp
