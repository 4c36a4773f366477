/*
 * Lists a company's kits in a modal window and turns the chosen row and the typed quantity into
 * either a launch or a returned choice. MontarKit prepares the kit data, then launches a given
 * code directly or opens the list, where KitSigaClick finishes the job. The document number
 * decides the result there: with one, the components are launched and lancado_ keeps the answer;
 * without one, the code and quantity go to Escolha.
 */
#include "products/gui/Kit.h"

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"

TKitTmpForm::TKitTmpForm(QWidget* owner) : TForm(owner, QStringLiteral("KitTmpForm")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  // The form sees keys before its controls do, which lets FormKeyDown decide what Enter and Escape
  // mean here.
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  // abreLista takes the connection back from KitTmp, so it must be set before the first listing.
  KitTmp.SetConnection(EscolheConexao(sessao_.Tmp, sessao_.Rede));
  for (auto [campo, titulo, largura] : {std::tuple{"KitCodigo", "Código do Kit", 110},
                                        std::tuple{"Descricao", "Descrição", 260},
                                        std::tuple{"Valor", "Valor", 100}}) {
    TColumn* c = DbgKit->Columns().Add();
    c->SetFieldName(QString::fromLatin1(campo));
    c->Title.Caption = QString::fromUtf8(titulo);
    c->SetWidth(largura);
  }
  DbgKit->SetReadOnly(true);
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BtSiga->OnClick = [this](QObject* s) { KitSigaClick(s); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(DbgKit)->OnDblClick = [this](QObject* s) { KitSigaClick(s); };
  kv::Eventos(DescricaoProduto)->OnChange = [this](QObject* s) { FiltroChange(s); };
  FormCreate(this);
}

// Closes the query while sessao_ still exists: members declared after KitTmp are destroyed before
// it.
TKitTmpForm::~TKitTmpForm() { KitTmp.Close(); }

bool TKitTmpForm::MontarKit(const QString& Empresa, const QString& Numero, const QString& KitCodigo,
                            const QString& Maquina, const QString& Tipo) {
  // Cleared first so that a failure or a window closed without a choice does not report an earlier
  // launch.
  lancado_ = false;
  documento_ = DocumentoKit{Empresa, Numero, Maquina, Tipo};
  if (!CriarKitTmp(sessao_, Empresa)) return false;
  // A code of blanks counts as none and opens the window. With a code, the quantity is whatever
  // EdQtde holds, as no window is shown to type it in.
  if (!KitCodigo.trimmed().isEmpty()) {
    lancado_ = LancarProdutosKit(sessao_, documento_, KitCodigo.trimmed(), NumeroDeKits(EdQtde->text()));
    return lancado_;
  }
  abreLista();
  FormataTituloGrade(DbgKit, clWhite, clMaroon, -1);
  DbgKit->setFocus();
  ShowModal();
  return lancado_;
}

void TKitTmpForm::abreLista() {
  // Runs the query again with the current filter text, so the display format is set again after
  // each opening.
  AbreConsulta(&KitTmp, KitTmp.Connection(), SqlListaKits(sessao_, DescricaoProduto->text()));
  if (TField* v = KitTmp.FindField(QStringLiteral("Valor"))) v->SetDisplayFormat(QStringLiteral("#,##0.00"));
  DbgKit->SetDataSource(&DsKit);
}

void TKitTmpForm::FiltroChange(QObject*) {
  // Filter changes are ignored until the list has been opened for the first time.
  if (KitTmp.Active()) abreLista();
}

// Setting Key to 0 marks the key as used. Enter goes from the filter to the grid and there picks
// the row; in another control, such as EdQtde, it is left alone.
void TKitTmpForm::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  } else if (Key == VK_RETURN && DbgKit->hasFocus()) {
    Key = 0;
    KitSigaClick(this);
  } else if (Key == VK_RETURN && DescricaoProduto->hasFocus()) {
    Key = 0;
    DbgKit->setFocus();
  } else if ((Shift & ssAlt) && (Key == 'S' || Key == 's')) {
    Key = 0;
    KitSigaClick(this);
  }
}

void TKitTmpForm::KitSigaClick(QObject*) {
  // With an empty list there is no row to pick, so the window stays open.
  if (!KitTmp.Active() || KitTmp.IsEmpty()) return;
  // A count not written as a number is refused and the window stays for it.
  const NumeroDigitado lido = LeNumeroDeKits(EdQtde->text());
  if (!lido.Valido) {
    MostraMensagem(TextoNumeroRecusado(SessaoDoPrograma().Apelido(), LbQtde->text(), lido), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, EdQtde);
    EdQtde->setFocus();
    EdQtde->selectAll();
    return;
  }
  const double kits = lido.Valor;
  // Text that reads as exactly 1 is replaced by a plain "1".
  if (kits == 1) EdQtde->setText(QStringLiteral("1"));
  const QString codigo = KitTmp.FieldByName(QStringLiteral("KitCodigo"))->AsString();
  if (!documento_.Numero.isEmpty()) {
    lancado_ = LancarProdutosKit(sessao_, documento_, codigo, kits);
  } else {
    Escolha.Codigo = codigo;
    Escolha.Qtde = kits;
  }
  // Reached in both cases, even when the launch answers false; MontarKit then returns that answer.
  Close();
}

EscolhaKit EscolheKit(const QString& Empresa) {
  auto* f = new TKitTmpForm();
  f->MontarKit(Empresa, QString(), QString(), QString(), QString());
  // Copied before the window is deleted. After Escape it still has its defaults, an empty Codigo
  // and a Qtde of 1.
  const EscolhaKit e = f->Escolha;
  delete f;
  return e;
}

bool LancaKitNoDocumento(const DocumentoKit& Documento, const QString& KitCodigo) {
  auto* f = new TKitTmpForm();
  const bool r = f->MontarKit(Documento.Empresa, Documento.Numero, KitCodigo, Documento.Maquina, Documento.Tipo);
  delete f;
  return r;
}

void TKitTmpForm::FormCreate(QObject*) { AjustaResolucao(this); }
