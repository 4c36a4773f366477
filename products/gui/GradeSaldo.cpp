/*
 * Fills a three-column table with a product's grid cells and their balances, colours its rows and
 * shows it in two modal windows. PreencheSaldoGrade does the shared work: it reads the cells,
 * writes the items, calls PintaLinhasGrade and hands the cells back so that a caller can total
 * them. TEstoqueGradeSaldo first checks that the product has a grid movement, and remembers the
 * company and code so that its report button can query the same movements later.
 */
#include "products/gui/GradeSaldo.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "products/EstCadTeclas.h"
#include "tables/TabDb.h"
#include "tables/gui/Tabelas.h"

// Works on items that already exist, so it has to run after the rows are filled; a position
// without an item is skipped.
void PintaLinhasGrade(QTableWidget* Grade, bool SoLeitura) {
  const CorCelulaEstoque padrao{clWindow, clBlack};
  for (int i = 0; i < Grade->rowCount(); ++i)
    for (int j = 0; j < Grade->columnCount(); ++j) {
      // CorDaCelulaDetalhe gets a row number counted from 1: table row 0 is passed as 1, row 1 as
      // 2.
      const CorCelulaEstoque cor = CorDaCelulaDetalhe(i + 1, SoLeitura, false, padrao);
      if (QTableWidgetItem* item = Grade->item(i, j); item && cor.Fundo != padrao.Fundo)
        item->setBackground(kv::CorQt(cor.Fundo));
    }
  // The selection colours come from the same rule, asked here for a selected cell. They go into
  // the palette and not into the items, so they follow the selection without repainting rows.
  const CorCelulaEstoque selecao = CorDaCelulaDetalhe(1, false, true, padrao);
  QPalette p = Grade->palette();
  // Setting just the Active group leaves the highlight of an inactive window as it was.
  p.setColor(QPalette::Active, QPalette::Highlight, kv::CorQt(selecao.Fundo));
  p.setColor(QPalette::Active, QPalette::HighlightedText, kv::CorQt(selecao.Fonte));
  Grade->setPalette(p);
}

QList<CelulaGrade> PreencheSaldoGrade(QTableWidget* Grade, const QString& RecnoProduto, bool SoLeitura) {
  const QList<CelulaGrade> celulas = CelulasGrade(SessaoDoPrograma().Rede, RecnoProduto);
  // The column count is not set here: the table must arrive with three columns, or the labels and
  // items have no place to go.
  Grade->setHorizontalHeaderLabels({TituloGrade1(), TituloGrade2(), QStringLiteral("Saldo")});
  // The second column shows whenever the second dimension has values.
  Grade->setColumnHidden(1, PegaValorSql(QStringLiteral("select recno from gradedesc2 limit 0,1"), &KvDb->Rede)
                                .isEmpty());
  // A product without cells gives 0 rows, which also clears what an earlier fill left.
  Grade->setRowCount(int(celulas.size()));
  for (int i = 0; i < celulas.size(); ++i) {
    const CelulaGrade& c = celulas[i];
    // The balance is shown as a whole number, 2.6 as "3", while the returned cells keep the value
    // as read.
    const QStringList textos{c.Descricao1, c.Descricao2, QString::number(qRound64(c.Saldo))};
    for (int j = 0; j < 3; ++j) {
      auto* item = new QTableWidgetItem(textos[j]);
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (j == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one it replaces, so a refill also
      // drops the old colours.
      Grade->setItem(i, j, item);
    }
  }
  // The descriptions share the width; the balance keeps what it needs.
  Grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The call without a column number sets all sections, so this exception for column 2 must come
  // after it.
  Grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  PintaLinhasGrade(Grade, SoLeitura);
  return celulas;
}

TGradeSaldoForm::TGradeSaldoForm(QWidget* owner) : TForm(owner, QStringLiteral("GradeSaldoForm")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  BtSair->OnClick = [this](QObject*) { Close(); };
  FormCreate(this);
}

void TGradeSaldoForm::ExibirSaldoGrade(const QString& RecnoProduto) {
  PreencheSaldoGrade(DbgGradeNovo, RecnoProduto, false);
  DbgGradeNovo->setFocus();
  ShowModal();
}

TEstoqueGradeSaldo::TEstoqueGradeSaldo(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueGradeSaldo")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  BtSaida->OnClick = [this](QObject*) { Close(); };
  // "Executar" lists the grid movements of the product in the lookup-table screen.
  BtRelatorio->OnClick = [this](QObject*) { RelatorioClick(); };
  FormCreate(this);
}

void TEstoqueGradeSaldo::MontaGrade(const QString& RecnoProduto, const QString& Empresa, const QString& Codigo,
                                    const QString& Descricao, const QString& Saldo) {
  // Kept as received because RelatorioClick compares them with the database; the copies made by
  // PrimeiraMaiuscula are for display.
  empresa_ = Empresa;
  codigo_ = Codigo;
  const QString empresa = PrimeiraMaiuscula(Empresa), descricao = PrimeiraMaiuscula(Descricao);
  // One row is enough to prove a movement. Without it the window is not shown and total_ keeps its
  // earlier value, 0 in a new window.
  if (PegaValorSql(QStringLiteral("select recno from grademovimento where codigo=") + EntreAspas(Codigo) +
                       QStringLiteral(" and empresa=") + EntreAspas(Empresa) + QStringLiteral(" limit 0,1"),
                   &KvDb->Rede)
          .isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não movimentação de grade para (") + empresa +
                       QStringLiteral(" - ") + Codigo + QStringLiteral(")(") + descricao + QStringLiteral(") !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  LbProduto->setText(empresa + QStringLiteral(" - ") + Codigo);
  LbProduto1->setText(descricao);
  // Each cell counts once, however the list is scrolled.
  // Its columns are all computed, so all read-only.
  total_ = TotalSaldoGrade(PreencheSaldoGrade(DbgGradeNovo, RecnoProduto, true));
  // The two figures are shown side by side and not compared: a Saldo of 10 with cells of 4 and 5
  // reads 10 and 9.
  LbProduto2->setText(QStringLiteral("Saldo Produto = ") + Saldo + QStringLiteral("     Saldo grade = ") +
                      QString::number(total_));
  DbgGradeNovo->setFocus();
  ShowModal();
}

// Depends on the company and code stored by MontaGrade. The query selects by these two, not by the
// product's recno, and its text is set before the screen is told to edit.
void TEstoqueGradeSaldo::RelatorioClick() {
  auto* tela = new TTabelasAdmin();
  Screen->SetCursor(crSQLWait);
  tela->Tabela->Dedicado(QStringLiteral("GradeMovimento"))
      ->SQL.SetText(QStringLiteral("select * from grademovimento where empresa=") + EntreAspas(empresa_) +
                    QStringLiteral(" and codigo=") + EntreAspas(codigo_) + QStringLiteral(" order by recno"));
  Screen->SetCursor(crDefault);
  tela->EditarGradeMovimento(QStringLiteral("M"));
}

void TGradeSaldoForm::FormCreate(QObject*) { AjustaResolucao(this); }

void TEstoqueGradeSaldo::FormCreate(QObject*) { AjustaResolucao(this); }
