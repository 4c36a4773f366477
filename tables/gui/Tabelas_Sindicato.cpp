// The union's record editors on the lookup-table screen: the DSST's programmes
// and its picture kept by path, the page each opener makes the active one, and
// the openers themselves.
#include <QLabel>
#include <QTabBar>
#include <utility>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "tables/gui/Tabelas.h"

#include <QTabBar>

using namespace Qt::StringLiterals;

// Binds the shared query and picture pages to the two DSST datasets, shows the path field in place
// of the photo controls, and hooks row changes to CarregarFigura.
void TTabelasAdmin::preparaDsst() {
  Pg->setTabText(Pg->indexOf(PgQuery), u"Programa"_s);
  DbgQuery->SetDataSource(Tabela->FonteDedicado(u"SindicatoDstPrg"_s));
  // The picture is a file named by the row: its path edited, the picture shown.
  PnImagemCaminho->setVisible(true);
  DbNomeImagem->SetDataSource(Tabela->FonteDedicado(u"SindicatoDsst"_s));
  DbNomeImagem->SetDataField(u"caminhoimagem"_s);
  mostraAba(PgImagem, true);
  Pg->setTabText(Pg->indexOf(PgImagem), u"Imagem"_s);
  // The casts give the braced list one element type; pointers to different widget classes would
  // not deduce a common one.
  for (QWidget* w : {static_cast<QWidget*>(ImFoto), static_cast<QWidget*>(AdicionarImagem),
                     static_cast<QWidget*>(LimparImagem)})
    w->setVisible(false);
  ImFotoProduto->setVisible(true);
  // Each row shows its own file's picture.
  TZQuery* dsst = Tabela->Dedicado(u"SindicatoDsst"_s);
  // exchange returns the old flag while setting it, so the handler is chained once. Chaining it on
  // a second call would wrap it in itself and load the picture twice per scroll.
  if (!std::exchange(figuraLigada_, true)) {
    auto antes = dsst->AfterScroll;
    dsst->AfterScroll = [this, antes](TDataSet* d) {
      if (antes) antes(d);
      CarregarFigura();
    };
  }
}

// Applies the current opener's page settings, and does nothing when it has none. Order matters:
// tabs are moved before the first visible one is sought, and each later setCurrentWidget overrides
// the earlier, so Word wins over Memo and Memo over Complemento.
void TTabelasAdmin::ativaPagina() {
  if (!paginas_) return;
  const PaginasAbridor& p = *paginas_;
  // A percentage of the screen height, multiplied before the integer division: 1080 with 50 gives
  // 540. Zero or less leaves the height alone.
  if (p.AlturaTela > 0) Pg->setFixedHeight(Screen->Height() * p.AlturaTela / 100);
  if (p.PosicaoWord1 >= 0 && p.PosicaoWord1 < Pg->count())
    Pg->tabBar()->moveTab(Pg->indexOf(PgWord1), p.PosicaoWord1);
  // Hidden tabs are skipped; with none visible the current page stays.
  if (p.PrimeiraAtiva) {
    for (int i = 0; i < Pg->count(); ++i)
      if (Pg->isTabVisible(i)) {
        Pg->setCurrentIndex(i);
        break;
      }
  }
  if (p.ComplementoAtivo) Pg->setCurrentWidget(PgComplemento);
  if (p.MemoAtiva) Pg->setCurrentWidget(PgMemo);
  if (p.WordAtiva) Pg->setCurrentWidget(PgWord1);
  // Loads the picture straight away, without waiting for the next scroll.
  if (p.ProgramasEFigura) CarregarFigura();
}

void TTabelasAdmin::EditarSindicatoBase(const QString& Modo) { Editar(u"EditarSindicatoBase"_s, Modo); }
void TTabelasAdmin::EditarSindicatoBeneficio(const QString& Modo) { Editar(u"EditarSindicatoBeneficio"_s, Modo); }
void TTabelasAdmin::EditarSindicatoViagem(const QString& Modo) { Editar(u"EditarSindicatoViagem"_s, Modo); }
void TTabelasAdmin::EditarSindicatoHomologacao(const QString& Modo) {
  Editar(u"EditarSindicatoHomologacao"_s, Modo);
}
void TTabelasAdmin::EditarSindicatoTriagem(const QString& Modo) { Editar(u"EditarSindicatoTriagem"_s, Modo); }
void TTabelasAdmin::EditarSindicatoDsst(const QString& Modo) { Editar(u"EditarSindicatoDsst"_s, Modo); }
// The empty third argument is the title addition, passed so that Registro lands in the fourth, the
// record to open on.
void TTabelasAdmin::EditarSindicatoDocumento(const QString& Modo, const QString& Registro) {
  Editar(u"EditarSindicatoDocumento"_s, Modo, QString(), Registro);
}
void TTabelasAdmin::EditarSindicatoDespesa(const QString& Modo, const QString& Registro) {
  Editar(u"EditarSindicatoDespesa"_s, Modo, QString(), Registro);
}
void TTabelasAdmin::EditarSindicatoProcesso(const QString& Modo, const QString& Registro) {
  Editar(u"EditarSindicatoProcesso"_s, Modo, QString(), Registro);
}
void TTabelasAdmin::EditarSindicatoJuridico(const QString& Modo, const QString& Registro) {
  Editar(u"EditarSindicatoJuridico"_s, Modo, QString(), Registro);
}
void TTabelasAdmin::EditarSindicatoLicitacao(const QString& Modo, const QString& Registro) {
  Editar(u"EditarSindicatoLicitacao"_s, Modo, QString(), Registro);
}
void TTabelasAdmin::EditarSindicatoComunicacao(const QString& Modo, const QString& Registro) {
  Editar(u"EditarSindicatoComunicacao"_s, Modo, QString(), Registro);
}
void TTabelasAdmin::EditarSindicatoTrabalhador(const QString& Modo) { Editar(u"EditarSindicatoTrabalhador"_s, Modo); }
void TTabelasAdmin::EditarSindicatoCipa(const QString& Modo) { Editar(u"EditarSindicatoCipa"_s, Modo); }
