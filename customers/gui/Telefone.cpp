/*
 * Runs a phone-book window that shows one source of people at a time (customers, suppliers,
 * sellers, friends and others) through a single query, Lista. DefineSource switches the source: it
 * stores a pending edit, rebinds the pages and fields, and opens the new list. For customers,
 * Scroll then loads the referrer and the contacts of the selected row. Search keys, button clicks
 * and grid edits all end up on Lista, whose Before events check fonte_, so fonte_ has to match the
 * SQL that Lista has open. The SQL, the search commands and the refusal texts come from the agenda
 * functions, while the window handles rights, focus and messages.
 */
#include "customers/gui/Telefone.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/GradeRegistro.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"

using agenda::Fonte;

namespace {

// The fields of the first page in their order; the third line's field comes
// from the source.
struct CampoAgenda {
  // A pointer to member rather than to a widget, so one static table serves every window;
  // DefineSource resolves it with this->*.
  TDBEdit* TAgenda::*Edit;
  const char* Campo;
};

}  // namespace

// Wires the queries, events and buttons but opens no list. Data first appears in FormShow, once
// the rights are known.
TAgenda::TAgenda(QWidget* owner) : TForm(owner, QStringLiteral("Agenda")) {
  setupUi(this);
  KeyPreview = true;
  setWindowFlag(Qt::WindowStaysOnTopHint);
  TZConnection* rede = &KvDb->Rede;
  Lista.SetConnection(rede);
  Indica.SetConnection(rede);
  Contat.SetConnection(rede);
  DbgLista->SetDataSource(&DsLista);
  DbgContato->SetDataSource(&DsContat);
  DbgContato->SetReadOnly(true);
  LigaCamposRegistro(PgIndicador, &DsIndica);
  Paginas->setTabVisible(1, false);
  Paginas->setTabVisible(2, false);
  BtIncluir->setVisible(false);
  BtExcluir->setVisible(false);

  // Abort here stops the edit before the row changes state, so a refused user cannot start typing
  // over it.
  Lista.BeforeEdit = [this](TDataSet*) {
    if (!podeEditar()) Abort();
  };
  // New rows are accepted for the friends only, whichever way the insert was started; the button's
  // own check is not the sole guard.
  Lista.BeforeInsert = [this](TDataSet*) {
    if (fonte_ != Fonte::Amigo) Abort();
  };
  // Runs for each Post, including the implicit ones in DefineSource and Pesquisa. A refused name
  // aborts the caller too, so the source switch or search that triggered the Post does not go on,
  // and the row stays in edit.
  Lista.BeforePost = [this](TDataSet*) {
    if (fonte_ != Fonte::Amigo) return;
    const QString recusa = agenda::RecusaParceiro(Lista.FieldByName(QStringLiteral("Nome"))->AsString());
    if (recusa.isEmpty()) return;
    MostraMensagem(recusa, QStringLiteral("Atenção..."), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Abort();
  };
  // The referrer and contacts belong to customers alone, so moving through another source runs no
  // detail queries.
  Lista.AfterScroll = [this](TDataSet*) {
    if (fonte_ == Fonte::Cliente) Scroll();
  };

  const auto fonte = [this](QAbstractButton* b, Fonte f) { LigaCliqueRegistro(this, b, [this, f] { DefineSource(f); }); };
  fonte(BtCliente, Fonte::Cliente);
  fonte(BtFornecedor, Fonte::Fornecedor);
  fonte(BtVendedor, Fonte::Vendedor);
  fonte(BtAmigo, Fonte::Amigo);
  fonte(BtClientePotencial, Fonte::CliPot);
  fonte(BtIndicador, Fonte::Indicador);
  fonte(BtRevendas, Fonte::Revenda);
  LigaCliqueRegistro(this, Gravar, [this] { GravarClick(); });
  LigaCliqueRegistro(this, BtIncluir, [this] { BtIncluirClick(); });
  LigaCliqueRegistro(this, BtExcluir, [this] { BtExcluirClick(); });
  LigaCliqueRegistro(this, BtSiga, [this] { BtSigaClick(); });
  LigaCliqueRegistro(this, Saida, [this] { Close(); });

  OnKeyPress = [this](QObject*, QChar& Key) {
    QWidget* foco = focusWidget();
    if (Key == QChar(27)) {
      Key = QChar();
      Close();
      return;
    }
    // Control keys go to the focused control untouched. A backspace in the search box therefore
    // shortens the text without searching again.
    if (Key == u'\r' || Key == u'\t' || Key == u'\b' || !Key.isPrint()) return;
    if (foco == NomePesquisa) {
      // Pesquisa writes the new text into the box itself, so the key is cleared afterwards;
      // otherwise the character would be entered twice.
      Pesquisa(Key);
      Key = QChar();
      return;
    }
    // Everything but the home phone and the e-mails is typed in capitals.
    if (foco != EdFoneResidencial && foco != EdEmail && foco != EdIndEmail) Key = Key.toUpper();
  };
  OnKeyDown = [this](QObject*, int& Key, TShiftState) {
    QWidget* foco = focusWidget();
    // Down goes from the search box or the e-mail box into the grid. Up goes back to the search
    // box only from the first record; on record 2 it remains a normal grid move. Zeroing Key keeps
    // the control from acting on it as well.
    if (Key == VK_DOWN && (foco == NomePesquisa || foco == EdDonoEmail)) {
      Key = 0;
      DbgLista->setFocus();
    } else if (Key == VK_UP && foco == DbgLista && Lista.Active() && Lista.RecNo() <= 1) {
      Key = 0;
      NomePesquisa->setFocus();
    }
  };
  OnShow = [this](QObject*) { FormShow(); };
  // Closing discards an unfinished edit, unlike a change of source, which posts it. The Cancel
  // comes before Lista.Close so that no pending row is left when the query closes. caFree makes
  // the window delete itself.
  OnClose = [this](QObject*, TCloseAction& Action) {
    Action = caFree;
    if (Lista.Active() && (Lista.State() == dsEdit || Lista.State() == dsInsert)) Lista.Cancel();
    Lista.Close();
    Indica.Close();
    Contat.Close();
  };
}

// Rights are read on each show and kept in flags for podeEditar. The buttons have to be enabled or
// disabled before DefineSource, because their state decides which source opens first.
void TAgenda::FormShow() {
  direitoVendedor_ = TemDireito(QStringLiteral("VendedorAlterar"));
  direitoCliente_ = TemDireito(QStringLiteral("AeiAlterarCliente"));
  direitoFornec_ = TemDireito(QStringLiteral("AeiAlterarFornec"));
  direitoCliPot_ = TemDireito(QStringLiteral("clientepotencialalterar"));
  direitoRevenda_ = TemDireito(QStringLiteral("revendaalterar"));
  BtCliente->setEnabled(TemDireito(QStringLiteral("AeiVerCliente")));
  BtRevendas->setEnabled(TemDireito(QStringLiteral("revendaver")));
  BtFornecedor->setEnabled(TemDireito(QStringLiteral("FornecedorVer")));
  DefineSource(agenda::PrimeiraFonte(BtCliente->isEnabled(), BtFornecedor->isEnabled()));
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect r = tela->availableGeometry();
    // The extra 90 puts the window 45 pixels below centre: with 1080 available and a height of
    // 600, the offset is (1080 + 90 - 600) / 2 = 285 instead of 240.
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() + 90 - height()) / 2);
  }
  NomePesquisa->setFocus();
}

void TAgenda::DefineSource(Fonte F) {
  // Posted while fonte_ still names the old source, since BeforePost picks its check by it. If the
  // Post is refused, nothing below runs and the window stays on the old source.
  if (Lista.Active() && (Lista.State() == dsEdit || Lista.State() == dsInsert)) Lista.Post();
  const agenda::DadosFonte& d = agenda::DadosDaFonte(F);
  fonte_ = F;
  temFonte_ = true;
  Paginas->setTabVisible(0, F != Fonte::Indicador);
  Paginas->setTabVisible(1, F == Fonte::Cliente);
  Paginas->setTabVisible(2, F == Fonte::Cliente || F == Fonte::Indicador);
  Paginas->setCurrentIndex(F == Fonte::Indicador ? 2 : 0);
  EdIndNome->setVisible(F != Fonte::Indicador);
  LbIndNome->setVisible(F != Fonte::Indicador);
  // The page shows the customer's referrer, or, for the referrers' own list,
  // the selected referrer.
  LigaCamposRegistro(PgIndicador, F == Fonte::Indicador ? &DsLista : &DsIndica);
  BtIncluir->setVisible(F == Fonte::Amigo);
  BtExcluir->setVisible(F == Fonte::Amigo);
  BtIncluir->setEnabled(F == Fonte::Amigo);
  BtExcluir->setEnabled(F == Fonte::Amigo);
  // Rows of the other sources are changed through the bound fields, subject to podeEditar, not in
  // the grid.
  DbgLista->SetReadOnly(F != Fonte::Amigo);
  LbContato->setText(F == Fonte::Amigo ? QStringLiteral("Nascimento") : QStringLiteral("Contato"));

  static const CampoAgenda campos[] = {
      {&TAgenda::EdFoneComercial, "FoneComercial"}, {&TAgenda::EdFoneResidencial, "FoneResidencial"},
      {&TAgenda::EdFax, "Fax"},                     {&TAgenda::EdEndereco, "Endereco"},
      {&TAgenda::EdBairro, "Bairro"},               {&TAgenda::EdCidade, "Cidade"},
      {&TAgenda::EdCep, "CEP"},                     {&TAgenda::EdUF, "UF"},
      {&TAgenda::EdEmail, "Email"},
  };
  const bool semFaxUf = F == Fonte::Vendedor;
  for (const CampoAgenda& c : campos) {
    TDBEdit* e = this->*c.Edit;
    // Each field is unbound first, so one skipped below stays empty instead of keeping its binding
    // to the previous source.
    e->SetDataSource(nullptr);
    e->SetDataField(QString());
    if (F == Fonte::Indicador) continue;
    if (semFaxUf && (e == EdFax || e == EdUF)) continue;
    e->SetDataField(QString::fromLatin1(c.Campo));
    e->SetDataSource(&DsLista);
  }
  EdContato->SetDataSource(nullptr);
  EdContato->SetDataField(QString());
  if (F != Fonte::Indicador) {
    EdContato->SetDataField(d.TerceiraLinha);
    EdContato->SetDataSource(&DsLista);
  }
  for (QWidget* w : {static_cast<QWidget*>(EdFax), static_cast<QWidget*>(LbFax), static_cast<QWidget*>(EdUF),
                     static_cast<QWidget*>(LbUF)})
    w->setVisible(!semFaxUf);

  Lista.Close();
  Lista.SQL = d.SqlAbertura;
  Lista.Open();
  QList<ColunaGradeRegistro> colunas{{d.ColunaNome == QLatin1String("fantasia") ? "Fantasia"
                                      : d.ColunaNome == QLatin1String("nome")   ? "Nome"
                                                                                : "Indicacao",
                                      d.ColunaNome == QLatin1String("fantasia") ? "Nome Fantasia" : "Nome", 240}};
  if (F == Fonte::Revenda) colunas.append({"Nome", "Razão Social", 240});
  MostraColunasRegistro(&Lista, DbgLista, colunas);
  SetCaption(d.Legenda);
  if (F == Fonte::Cliente) Scroll();
  NomePesquisa->setFocus();
}

// Closes both detail queries before the empty check, so an empty list leaves no referrer or
// contacts of an earlier customer on the pages.
void TAgenda::Scroll() {
  Indica.Close();
  Contat.Close();
  if (Lista.IsEmpty()) return;
  Indica.SQL = agenda::SqlIndicadorDoCliente();
  Indica.ParamByName(QStringLiteral("indicacao"))->SetValue(Lista.FieldByName(QStringLiteral("indicacao"))->AsString());
  Indica.Open();
  Contat.SQL = agenda::SqlContatosDoCliente();
  Contat.ParamByName(QStringLiteral("fantasia"))->SetValue(Lista.FieldByName(QStringLiteral("fantasia"))->AsString());
  Contat.Open();
  MostraColunasRegistro(&Contat, DbgContato,
                        {{"contato", "Nome", 160}, {"telefone", "Telefone", 110}, {"email", "Email", 160},
                         {"aniversario", "Aniversário", 70}});
}

// Searches as the user types, in one of two ways chosen by PesquisaNaFonte: moving within the open
// list, or reopening it with a filtering query. Empty text leaves the list as it is.
void TAgenda::Pesquisa(QChar Tecla) {
  const QString texto = agenda::TextoPesquisa(NomePesquisa->text(), Tecla);
  NomePesquisa->setText(texto);
  if (!temFonte_ || texto.isEmpty()) return;
  // Both ways leave the current row, so a pending edit is stored first.
  if (Lista.Active() && (Lista.State() == dsEdit || Lista.State() == dsInsert)) Lista.Post();
  const agenda::ComandoPesquisa c = agenda::PesquisaNaFonte(fonte_, texto);
  if (c.Localiza) {
    // Matches the start of the name in any case: "mar" stops at "Maria". The list keeps all its
    // rows.
    Lista.Locate(QStringLiteral("Nome"), texto, {loCaseInsensitive, loPartialKey});
    return;
  }
  Lista.Close();
  Lista.SQL = c.Sql;
  for (const auto& p : c.Parametros) Lista.ParamByName(p.Nome)->SetValue(p.Valor);
  Lista.Open();
  if (fonte_ == Fonte::Cliente) Scroll();
}

// RecusaEdicao decides which right the source needs and asks for it by name; the lambda answers
// from the flags read in FormShow. An unknown name counts as not granted.
bool TAgenda::podeEditar() {
  const QString recusa = agenda::RecusaEdicao(fonte_, [this](const QString& Direito) {
    if (Direito == QLatin1String("AeiAlterarCliente")) return direitoCliente_;
    if (Direito == QLatin1String("AeiAlterarFornec")) return direitoFornec_;
    if (Direito == QLatin1String("VendedorAlterar")) return direitoVendedor_;
    if (Direito == QLatin1String("clientepotencialalterar")) return direitoCliPot_;
    if (Direito == QLatin1String("revendaalterar")) return direitoRevenda_;
    return false;
  });
  if (recusa.isEmpty()) return true;
  MostraMensagem(recusa, QStringLiteral("Atenção..."), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return false;
}

void TAgenda::GravarClick() {
  if (!Lista.Active() || Lista.IsEmpty()) return;
  // Edit fires BeforeEdit, so a user without the right gets the refusal here and Post is not
  // reached.
  if (Lista.State() == dsBrowse) Lista.Edit();
  Lista.Post();
}

void TAgenda::BtIncluirClick() {
  if (fonte_ != Fonte::Amigo) return;
  Lista.Append();
  DbgLista->setFocus();
}

void TAgenda::BtExcluirClick() {
  if (fonte_ != Fonte::Amigo || Lista.IsEmpty()) return;
  // A row still being inserted is not stored yet, so it is dropped without a question.
  if (Lista.State() == dsInsert) {
    Lista.Cancel();
    DbgLista->setFocus();
    return;
  }
  // Taken before the Cancel below, so the question shows the name as currently typed, which may
  // differ from the stored one passed to ExcluiParceiro.
  const QString nome = Lista.FieldByName(QStringLiteral("Nome"))->AsString();
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", Deseja Excluir [") + nome + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM")) {
    if (Lista.State() == dsEdit) Lista.Cancel();
    // The row is the one the list read: a name typed over it and not saved is
    // dropped with the row, and is no change made at another workstation.
    const QString lido = Lista.FieldByName(QStringLiteral("Nome"))->AsString();
    const QString recusa = agenda::ExcluiParceiro(
        &KvDb->Rede, Lista.FieldByName(QStringLiteral("recno"))->AsLargeInt(), lido, NomeUsuarioLogado);
    if (!recusa.isEmpty())
      MostraMensagem(ApelidoLogado + QStringLiteral(", ") + recusa, QStringLiteral("Atenção..."), QStringLiteral("ERRO"),
                     0, clRed, 0, 0);
    // Read again whether or not the delete was refused, so the grid shows what the table holds
    // now.
    Lista.Refresh();
  }
  DbgLista->setFocus();
}

// An address with no owner ends quietly, with no message.
void TAgenda::BtSigaClick() {
  const QString dono = agenda::DonoDoEmail(&KvDb->Rede, EdDonoEmail->text());
  if (dono.isEmpty()) return;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(" foi encontrado esse email em [") + dono +
                         QStringLiteral("] deseja acessar o cliente ?"),
                     QStringLiteral("Responda-me..."), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
    AbreCadastroCliente(dono);
}

// The window is created without an owner and frees itself through caFree on closing, so it must
// not be deleted here or used after ShowModal.
void AbreAgendaTelefone() { (new TAgenda())->ShowModal(); }
