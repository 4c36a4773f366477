/*
 * Finds a sale by number, object code, client name or date and takes it into the dispatch in
 * progress. The searches open their result in Venda through abre, and captura reads the sale from
 * Venda's current row, so a typed number and a row chosen in the list end in the same step.
 * Capturou becomes true only when CapturaExpedicao succeeds, and CapturarCaixa returns it once the
 * modal window has closed.
 */
#include "pos/gui/CxExpedicaoCaptura.h"

#include <QDate>
#include <QHeaderView>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "pos/gui/CxCapturaComum.h"

TExpedicaoCapturar::TExpedicaoCapturar(TExpedicaoEmCurso& Exp, const QString& Sufixo, QWidget* owner)
    : TForm(owner, QStringLiteral("ExpedicaoCapturar")), Venda(&KvDb->Rede), exp_(Exp), sufixo_(Sufixo) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  CaixaData->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  // The fields and the list share one pair of handlers, which tell them apart by Sender.
  for (QWidget* w : {static_cast<QWidget*>(CaixaNumero), static_cast<QWidget*>(CaixaObjeto),
                     static_cast<QWidget*>(CaixaNome), static_cast<QWidget*>(CaixaData),
                     static_cast<QWidget*>(DbgCapturarCaixa)}) {
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  }
  // Typing in one field clears the rival one, because CapturarCaixaSigaClick gives a filled object
  // field precedence. textEdited does not fire on setText, so a number filled in by the program
  // triggers none of this.
  connect(CaixaNumero, &QLineEdit::textEdited, this, kv::protegido([this](const QString&) { CaixaObjeto->clear(); }));
  connect(CaixaObjeto, &QLineEdit::textEdited, this, kv::protegido([this](const QString&) { CaixaNumero->clear(); }));
  connect(CaixaNome, &QLineEdit::textEdited, this, kv::protegido([this](const QString&) { CaixaObjeto->clear(); }));
  kv::Eventos(DbgCapturarCaixa)->OnDblClick = [this](QObject* s) { CapturarCaixaSigaClick(s); };
  // Dragging a column of the list by its title takes the row that has the focus.
  DbgCapturarCaixa->horizontalHeader()->setSectionsMovable(true);
  connect(DbgCapturarCaixa->horizontalHeader(), &QHeaderView::sectionMoved, this,
          kv::protegido([this](int, int, int) { CapturarCaixaSigaClick(DbgCapturarCaixa); }));
  CapturarCaixaSiga->OnClick = [this](QObject* s) { CapturarCaixaSigaClick(s); };
  CapturarCaixaSaida->OnClick = [this](QObject*) { Close(); };
  BtCustodia->OnClick = [this](QObject* s) { BtCustodiaClick(s); };
  OnShow = [this](QObject*) { CaixaNumero->setFocus(); };
  AjustaResolucao(this);
  captura::FigurasBotoes(CapturarCaixaSiga, CapturarCaixaSaida);
}

// Formats and columns are set again after each opening, as the fields belong to the query just
// opened. A query without one of the two formatted fields is accepted.
void TExpedicaoCapturar::abre(const ConsultaExpedicao& C) {
  AbreConsultaExpedicao(exp_.Sessao.Rede, Venda, C);
  if (TField* f = Venda.FindField(QStringLiteral("total"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  if (TField* f = Venda.FindField(QStringLiteral("data"))) f->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
  captura::MontaLista(DbgCapturarCaixa, &DsVenda,
                      {{"numero", "Documento", 18},
                       {"DATA", "Data", 9, true},
                       {"cliente", "Nome do Cliente", 30},
                       {"nf", "N. Fiscal", 9},
                       {"vendedor", "Vendedor", 14},
                       {"total", "Total", 10}},
                      0x575757);
}

// The list is filled even when VerLista hides it, so its last row is already current for a
// capture; a successful search by name or date makes it visible later. Visibility is set before
// adjustSize, so the window is sized without a hidden list.
bool TExpedicaoCapturar::CapturarCaixa(bool VerLista, const ConsultaExpedicao& C) {
  abre(C);
  DbgCapturarCaixa->setVisible(VerLista);
  Venda.Last();
  SetCaption(QStringLiteral("Capturar Caixa"));
  adjustSize();
  ShowModal();
  return Capturou;
}

void TExpedicaoCapturar::BtCustodiaClick(QObject*) {
  // The caption is the only record of which list is showing: it names the one the next click will
  // open. The text compared and the text set must therefore match exactly, ampersand included.
  if (BtCustodia->text() == u"&Custódia Pendente") {
    abre(ListaCustodia());
    BtCustodia->setText(QStringLiteral("&Vendas do Caixa"));
  } else {
    abre(ListaVendasDoCaixa(EmpresaLogada));
    BtCustodia->setText(QStringLiteral("&Custódia Pendente"));
  }
  Venda.Last();
}

void TExpedicaoCapturar::buscaNumero() {
  const VendaCaptura v =
      BuscaNumeroExpedicao(exp_.Sessao.Rede, EmpresaLogada, CaixaNumero->text(), exp_.Config.SoRomaneio, sufixo_);
  if (!v.Existe()) {
    MostraMensagem(TextoCaptura(QStringLiteral("X3"), CaixaNumero->text().trimmed()), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, CaixaNumero);
    return;
  }
  if (!ConfirmaVendaCaptura(v)) return;
  // The sale found is opened in Venda before captura, which works from the current row and not
  // from v. A refused confirmation leaves the list as it was.
  abre(VendaPorNumero(v.Empresa, v.Numero));
  captura();
}

void TExpedicaoCapturar::buscaObjeto() {
  QString pv, outro;
  const VendaCaptura v = BuscaObjetoExpedicao(exp_.Sessao.Rede, EmpresaLogada, CaixaObjeto->text(), false, pv, outro);
  if (!v.Existe()) {
    MostraMensagem(TextoCaptura(QStringLiteral("X6"), pv, outro), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0, CaixaObjeto);
    return;
  }
  // The object is turned into its sale's number on the screen, and the object field is emptied so
  // that a later "Siga" does not search for it again.
  CaixaNumero->setText(v.Numero);
  CaixaObjeto->clear();
  abre(VendaPorNumero(v.Empresa, v.Numero));
  captura();
}

void TExpedicaoCapturar::CapturarCaixaSigaClick(QObject*) {
  // A filled object field wins over the list. When it is blank, the list's current row is
  // captured.
  if (!CaixaObjeto->text().trimmed().isEmpty()) {
    QString pv, outro;
    const VendaCaptura v = BuscaObjetoExpedicao(exp_.Sessao.Rede, EmpresaLogada, CaixaObjeto->text(), true, pv, outro);
    if (!v.Existe()) {
      MostraMensagem(TextoCaptura(QStringLiteral("X6"), pv, outro), QStringLiteral("Atenção"), QStringLiteral("OK"),
                     0, clRed, 0, 0, CaixaObjeto);
      return;
    }
    CaixaObjeto->clear();
    CaixaNumero->setText(v.Numero);
    abre(VendaPorNumero(v.Empresa, v.Numero));
  }
  captura();
}

void TExpedicaoCapturar::captura() {
  const VendaCaptura v = LeVendaCaptura(Venda);
  if (!v.Existe()) return;
  bool retira = false;
  // Lines of another dispatch are still in the work table. Any answer but "SIM" leaves them
  // untouched; "SIM" passes retira as true to the capture.
  if (!LeItensExpedicao().isEmpty()) {
    if (MostraMensagem(TextoCaptura(QStringLiteral("X7")), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                       clRed, 0, 0) != u"SIM") {
      DbgCapturarCaixa->setFocus();
      return;
    }
    retira = true;
  }
  // Any other outcome keeps the window open, so the clerk can try another sale.
  if (CapturaExpedicao(exp_, v, retira, ApelidoLogado) != DesfechoCaptura::Capturou) {
    CaixaNumero->setFocus();
    return;
  }
  Capturou = true;
  Close();
}

void TExpedicaoCapturar::KeyPress(QObject* Sender, QChar& Key) {
  if (captura::TeclaSaida(Key, this)) return;
  if (Key != QChar(13)) {
    // The object field takes no letters: "b" is dropped, "7" is kept. The number and name fields
    // are upper-cased; the date and the list get the key as typed.
    if (Sender == CaixaObjeto && Key.toUpper() >= u'A' && Key.toUpper() <= u'Z') Key = QChar();
    else if (Sender != CaixaData && Sender != DbgCapturarCaixa) Key = Key.toUpper();
    return;
  }
  // Enter on a blank field moves on in a ring: number, name, date, object and back to number. On a
  // filled field it searches, and in the list it captures the current row.
  Key = QChar();
  if (Sender == CaixaData) {
    // A date left blank asks nothing; one typed is checked as it is read: a
    // two-digit year is 20yy, the day's first place left blank ("_5/03/2024")
    // that day, a blank inside the day ("5_/03/2024") no date.
    const QString t = TextoDoCampo(CaixaData);
    if (DataNaoDigitada(t)) {
      CaixaObjeto->setFocus();
      return;
    }
    const QDate d = ValidaDataDigitada(SessaoDoPrograma().Apelido(), t, QStringLiteral("a data "), CaixaData);
    abre(BuscaPorData(EmpresaLogada, d));
    if (Venda.IsEmpty()) {
      MostraMensagem(TextoCaptura(QStringLiteral("X1"), CaixaData->Text()), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clRed, 0, 0, CaixaData);
      return;
    }
    // The list may have been hidden by CapturarCaixa. It is shown and focused, so that the next
    // Enter captures the chosen row.
    DbgCapturarCaixa->setVisible(true);
    DbgCapturarCaixa->setFocus();
  } else if (Sender == CaixaNumero) {
    if (CaixaNumero->text().trimmed().isEmpty()) CaixaNome->setFocus();
    else buscaNumero();
  } else if (Sender == CaixaNome) {
    const QString nome = CaixaNome->text().trimmed();
    if (nome.isEmpty()) {
      CaixaData->setFocus();
      return;
    }
    abre(BuscaPorNome(EmpresaLogada, nome));
    if (Venda.IsEmpty()) {
      MostraMensagem(TextoCaptura(QStringLiteral("X5"), nome), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                     clRed, 0, 0, CaixaNome);
      return;
    }
    DbgCapturarCaixa->setVisible(true);
    DbgCapturarCaixa->setFocus();
  } else if (Sender == CaixaObjeto) {
    if (CaixaObjeto->text().trimmed().isEmpty()) CaixaNumero->setFocus();
    else buscaObjeto();
  } else {
    captura();
  }
}

void TExpedicaoCapturar::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (captura::TeclaCtrlDelete(Key, Shift)) return;
  // Key is cleared only when SetaLista has used it for moving between the number field and the
  // list; other keys go on to the widget.
  if (captura::SetaLista(Key, CaixaNumero, DbgCapturarCaixa, Sender == CaixaNumero)) Key = 0;
}
