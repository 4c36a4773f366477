/*
 * Settles which price of a product applies, asking the user in a grid when the rules cannot decide
 * alone. AtivarPrecoNovo reads the prices, returns at once if the rules chose one or have nothing
 * to show, and otherwise fills linhas_ and the grid and runs modally. The key handlers pass the
 * choice to escolhe, which sets escolhido_ and closes the window. InstalaJanelasDePreco must run
 * before the shared openers can reach these windows.
 */
#include "pos/gui/KvEscPreco.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/gui/EstEscolherPreco.h"
#include "stock/UntFuncoesEstoque.h"

TFrmEscPreco::TFrmEscPreco(QWidget* owner) : TForm(owner, QStringLiteral("FrmEscPreco")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // Esc is left to GradeKeyDown, which hands it to escolhe as a key with its own meaning in the
  // rules.
  EscFechaModal = false;
  GradePreco->setColumnWidth(0, 50);
  GradePreco->setColumnWidth(1, 150);
  GradePreco->setColumnWidth(2, 100);
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { GradeKeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { GradeKeyPress(s, k); };
  BtSaida->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  FormCreate(this);
}

void TFrmEscPreco::FormCreate(QObject*) {
  AjustaResolucao(this);
  if (Variaveis) kv::DefineCorControle(LbTitulo, Variaveis->CorSolida.Color);
  if (Variaveis) kv::DefineCorFonteControle(LbTitulo, Variaveis->CorSolida.FontColor);
}

std::optional<double> TFrmEscPreco::AtivarPrecoNovo(const QString& Recno, const QString& Coluna) {
  escolhido_.reset();
  PrecosProduto precos;
  if (!LePrecosProduto(SessaoDoPrograma().Rede, Recno, precos)) return escolhido_;
  const EscolhaPreco e = PreparaEscolhaPreco(precos, Coluna);
  if (e.Escolheu) return escolhido_ = e.Preco;
  if (!e.Mostra) return escolhido_;
  // Grid row i is linhas_[i]: escolhe passes the current row as an index and GradeKeyPress does
  // the reverse, so the grid must not be sorted.
  linhas_ = e.Linhas;
  GradePreco->setRowCount(int(linhas_.size()));
  for (int i = 0; i < linhas_.size(); ++i) {
    const LinhaPreco& l = linhas_.at(i);
    GradePreco->setItem(i, 0, new QTableWidgetItem(l.Tipo));
    GradePreco->setItem(i, 1, new QTableWidgetItem(l.Nome));
    auto* preco = new QTableWidgetItem(l.Preco);
    preco->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GradePreco->setItem(i, 2, preco);
  }
  GradePreco->setCurrentCell(0, 0);
  GradePreco->setFocus();
  ShowModal();
  return escolhido_;
}

void TFrmEscPreco::escolhe(const QString& Tecla) {
  bool invalido = false;
  // There are three outcomes: an invalid price shows the message, no price does nothing, and both
  // leave the window open; only a price closes it with mrOk.
  const std::optional<double> preco = PrecoDaTecla(linhas_, GradePreco->currentRow(), Tecla, &invalido);
  if (invalido) {
    MostraMensagem(TextoPrecoInvalido(SessaoDoPrograma().Apelido()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    return;
  }
  if (!preco) return;
  escolhido_ = preco;
  SetModalResult(mrOk);
}

void TFrmEscPreco::GradeKeyDown(QObject*, int& Key, TShiftState) {
  kv::ReiniciaOcioso();
  if (Key == VK_RETURN) {
    Key = 0;
    escolhe(QStringLiteral("Enter"));
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    escolhe(QStringLiteral("Esc"));
  }
}

void TFrmEscPreco::GradeKeyPress(QObject*, QChar& Key) {
  const QString tecla(Key);
  // tecla holds one character, so this text comparison accepts exactly the digits 1 to 4.
  if (tecla >= QLatin1String("1") && tecla <= QLatin1String("4")) {
    escolhe(tecla);
  } else if (Key.isPrint()) {
    const int linha = LinhaDoCaractere(linhas_, tecla);
    if (linha >= 0) GradePreco->setCurrentCell(linha, 0);
  }
  Key = QChar();
}

// escolhido_ is still empty here, so AtivarPrecoNovo returns no price.
void TFrmEscPreco::BtSaidaClick(QObject*) { SetModalResult(mrCancel); }

void InstalaJanelasDePreco() {
  DefineEscolhePreco([](const QString& Recno, const QString& Coluna) {
    TFrmEscPreco janela;
    return janela.AtivarPrecoNovo(Recno, Coluna);
  });
  DefineEscolhePrecoVenda([](const QString& Recno, const QString& Data) {
    TEstoqueEscolherPreco janela;
    return janela.Executar(Recno, QString(), Data);
  });
}
