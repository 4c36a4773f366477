/*
 * Lets the user pick values for two grid dimensions and has the grid cells of the listed products
 * rebuilt from them. Choosing in a combo adds the value to the list beside it, and criaGrade reads
 * the two lists when the user goes ahead. Criada tells the opener whether the rebuild was carried
 * through.
 */
#include "products/gui/EstGradeAuto.h"

#include <QApplication>
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesGauge.h"
#include "stock/GradeLancamentoRegras.h"

using namespace Qt::StringLiterals;

TEstoqueGradeAuto::TEstoqueGradeAuto(const QList<ProdutoGradeAuto>& Listados, const QString& ProdutoEmFoco,
                                     QWidget* owner)
    : TForm(owner, u"EstoqueGradeAuto"_s), listados_(Listados), produtoEmFoco_(ProdutoEmFoco) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EscFechaModal = true;
  AjustaResolucao(this);
  LbGradeDesc1->setText(TituloGrade1());
  LbGradeDesc2->setText(TituloGrade2());
  CbGradeDesc1->addItems(ValoresGrade(1));
  CbGradeDesc2->addItems(ValoresGrade(2));
  // Ties each combo to its own list. The handlers capture the pair by value, as the loop variables
  // are gone by the time an event arrives.
  for (auto [combo, lista] : {std::pair{CbGradeDesc1, ListGrade01}, std::pair{CbGradeDesc2, ListGrade02}}) {
    combo->setCurrentIndex(-1);
    // Qt emits activated only for a choice made by the user, so resetting the index to -1 in code
    // adds nothing to the list.
    connect(combo, &QComboBox::activated, this,
            kv::protegido([this, combo, lista](int) { CbGradeDescChange(combo, lista); }));
    // Delete takes the combo's choice off.
    kv::Eventos(combo)->OnKeyDown = [combo](QObject*, int& Tecla, TShiftState) {
      if (Tecla != VK_DELETE) return;
      Tecla = 0;
      combo->setCurrentIndex(-1);
    };
    // Clicking the delete button may move the focus away from the list, so the last one entered is
    // remembered for BtGradeExcluirClick.
    kv::Eventos(lista)->OnEnter = [this, lista](QObject*) { ultimaLista_ = lista; };
  }
  ProgressGrade->SetProgress(0);
  BtGradeExcluir->OnClick = [this](QObject* s) { BtGradeExcluirClick(s); };
  BtGradeSiga->OnClick = [this](QObject* s) { BtGradeSigaClick(s); };
  BtGradeSaida->OnClick = [this](QObject*) { Close(); };
}

// Keeps each list free of repeats: choosing a value that is already there changes nothing, nor
// does an empty text.
void TEstoqueGradeAuto::CbGradeDescChange(QComboBox* Combo, QListWidget* Lista) {
  const QString valor = Combo->currentText();
  if (valor.isEmpty() || !Lista->findItems(valor, Qt::MatchExactly).isEmpty()) return;
  Lista->addItem(valor);
}

void TEstoqueGradeAuto::BtGradeExcluirClick(QObject*) {
  if (!ultimaLista_ || ultimaLista_->count() == 0) return;
  // takeItem removes the row but leaves its ownership to the caller, hence the delete. With no
  // current row, the first one goes.
  delete ultimaLista_->takeItem(ultimaLista_->currentRow() >= 0 ? ultimaLista_->currentRow() : 0);
}

// The chosen values are used only if both lists have some. With two sizes and no colour picked,
// the sizes are set aside and the full tables are offered instead, after two confirmations. A no
// at any question returns with nothing rebuilt and Criada unchanged.
void TEstoqueGradeAuto::criaGrade() {
  const QString apelido = ApelidoLogado;
  const auto pergunta = [](const QString& Texto) {
    return MostraMensagem(Texto, u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) == u"SIM";
  };
  const QList<ProdutoGradeAuto> produtos = Listados();
  QStringList valores1, valores2;
  for (int i = 0; i < ListGrade01->count(); ++i) valores1 << ListGrade01->item(i)->text();
  for (int i = 0; i < ListGrade02->count(); ++i) valores2 << ListGrade02->item(i)->text();
  if (!valores1.isEmpty() && !valores2.isEmpty()) {
    ProgressGrade->SetMaxValue(std::max<int>(int(produtos.size()), 1));
    if (!pergunta(PerguntaGradeEscolhida(apelido))) return;
    GravaLog(u"Grade combinar"_s,
             u" utilizou a função de combinação de grade no cadastro de estoque, ["_s + produtoEmFoco_ + u']');
    MostraAlerta(u"Apagando grade dos itens filtrados..."_s);
    try {
      CriarGradeAuto(produtos, valores1, valores2, [this](int n) {
        ProgressGrade->SetProgress(n);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
    } catch (...) {
      // An empty text ends the notice set above. It has to happen on the failure path too, or the
      // notice would outlast the work.
      MostraAlerta(QString());
      throw;
    }
    MostraAlerta(QString());
  } else {
    // Nothing chosen in one of the lists: every value of both tables.
    if (!pergunta(PerguntaGradeTodas(apelido))) return;
    // Combining needs a value on both sides, so one empty table is enough to stop here before
    // anything is rebuilt.
    if (ValoresGrade(1).isEmpty() || ValoresGrade(2).isEmpty()) {
      MostraMensagem(SemValoresGradeTexto(apelido), u"Sucesso !!!"_s, u"OK"_s, 0, clRed, 0, 0);
      return;
    }
    if (!pergunta(PerguntaGradeEscolhida(apelido))) return;
    CriarGradeAuto(produtos, {}, {});
  }
  // Reached only when CriarGradeAuto returned without an exception, in either branch.
  Criada = true;
  MostraMensagem(GradeCriadaTexto(apelido), u"Sucesso !!!"_s, u"OK"_s, 0, clGreen, 0, 0);
}

// A no in criaGrade returns normally, so the panel closes then as well; only an exception skips
// the Close.
void TEstoqueGradeAuto::BtGradeSigaClick(QObject*) {
  criaGrade();
  ProgressGrade->SetProgress(0);
  Close();
}
