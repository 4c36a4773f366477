// The payment panel of the collection screen: the marked debts' totals, the
// charges and the discount, the instalment plan, the renegotiation carried out
// in one transaction, the debt confession, the slips of the new receivables,
// the receipt and the customer's register.
#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "db/UntFuncoesSql.h"
#include "finance/CobraImpressao.h"
#include "finance/gui/BoletoBancario.h"
#include "finance/gui/CobImpPar.h"
#include "finance/gui/Cobra.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"

namespace {

// Two decimals in Brazilian notation, with the thousands grouped: 1234.5 shows as "1.234,50".
QString moedaPagamento(Currency V) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(static_cast<double>(V), 'f', 2);
}

// A typed amount of the panel; an empty field is 0. False (and the refusal) when it is no amount.
bool lePagamento(const QLineEdit* Campo, const QString& Rotulo, const QString& Apelido, int Casas, double& Valor,
                 QString& Recusa) {
  const QString t = Campo->text().trimmed();
  if (t.isEmpty()) {
    Valor = 0;
    return true;
  }
  LimitesNumero l;
  l.Casas = Casas;
  const NumeroDigitado n = LeNumeroDigitado(t, l);
  if (!n.Valido) {
    // The refusal text is written on this path alone, and Valor keeps what the caller put there,
    // so a caller must test the result before it uses the number.
    Recusa = TextoNumeroRecusado(Apelido, Rotulo, n);
    return false;
  }
  Valor = n.Valor;
  return true;
}

// A typed date of the panel ("dd/mm/yyyy", or dd/mm/yy read as 20yy); null when
// blank or not a date.
QDate dataPagamento(const TMaskEdit* Campo, bool* Vazia = nullptr) {
  // The mask's own characters are stripped from a copy to tell an untouched field from a wrong
  // date: "__/__/____" leaves nothing and sets Vazia, while "31/02/2024" leaves digits, so a null
  // date then means a typing error. The date itself is read from the full text.
  const QString t = Campo->Text();
  QString s = t;
  s.remove(u'/').remove(u'_').remove(u' ');
  if (Vazia) *Vazia = s.isEmpty();
  return DataDigitadaDiaMesAno(t);
}

}  // namespace

// Campo is the object name of the control the refusal points at, which lets the rule functions
// name a field without knowing the screen. An empty or unknown name gives a null control.
void TCobranca::recusa(const QString& Texto, const QString& Campo, const QString& Titulo) {
  QWidget* w = Campo.isEmpty() ? nullptr : findChild<QWidget*>(Campo);
  AvisoCobranca(Texto, Titulo, w);
}

// The wanted size is cut to the window's own, so a small window still holds the whole panel when
// it is centred.
void TCobranca::mostraPainel(QWidget* Painel, QWidget* Foco, int Largura, int Altura) {
  Painel->resize(qMin(Largura, width()), qMin(Altura, height()));
  CentralizaPainel(Painel, Foco, width(), height(), true, QStringLiteral("N"));
}

// Opens the panel on a snapshot of the marked debts. A refused selection returns before pagamento_
// changes, so the panel's state stays as it was; an accepted one resets the fields that belonged
// to the customer handled before.
void TCobranca::BtPagamentoClick() {
  if (!Arquivos->RecPag->Active()) return;
  const DebitosPagamento d = Arquivos->DebitosMarcados();
  if (d.Recusado()) {
    recusa(d.Recusa, d.CampoRecusado);
    return;
  }
  // PagamentoSigaClick and EfetivarParcelamentoClick work from this copy, not from the marks, so a
  // mark changed while the panel is open does not alter the amounts being negotiated.
  pagamento_ = d;
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  PgEncargos->setText(br.toString(config_.Encargos, 'f', 2));
  PgDesconto->setText(QStringLiteral("0,00"));
  PgValorEntrada->setText(QStringLiteral("0,00"));
  PagamentoParcelas->clear();
  PagamentoJuros->setText(br.toString(d.Cliente.Juros, 'f', 4));
  PgCliente->setText(d.Cliente.Fantasia);
  PgEmpresa->setText(d.Empresa);
  PgValorDivida->setText(moedaPagamento(d.Divida));
  const ListasPagamento l = LeListasPagamento(Sessao.Rede);
  const std::pair<QComboBox*, const QStringList*> listas[] = {
      {EdPrincipal, &l.Principal}, {EdSecundario, &l.Secundario}, {EdFormaPagamento, &l.Formas}};
  for (const auto& [combo, itens] : listas) {
    combo->clear();
    // The blank first item leaves each box without a choice until the user makes one.
    combo->addItem(QString());
    combo->addItems(*itens);
  }
  MemoOrigemDebito->clear();
  const QDate hoje = Arquivos->Hoje();
  DataEntrada->SetText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  PrimeiraParcela->SetText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  // Closing the instalments drops the plan of the customer before; BtParcelamentoClick then
  // refuses to print until PagamentoSigaClick has made a new one.
  Arquivos->Parcela->Close();
  TotalParcelamento->setText(QStringLiteral("0,00"));
  // Slips belong to a renegotiation already carried out, so the list is emptied and the slip
  // button stays off until EfetivarParcelamentoClick fills the one and enables the other.
  renegociados_.clear();
  BtBoleto->setEnabled(false);
  EfetivarParcelamento->setEnabled(true);
  // Comes after pagamento_, the charges and the discount are set, since it reads all three to show
  // the first corrected amount.
  RecalculaCorrigido();
  PnFiltro->hide();
  PnImprimir->hide();
  mostraPainel(PnPagamento, PgValorEntrada, 1040, height() - 20);
}

// Starts from pagamento_.Corrigido each time and not from the last corrigido_, so repeated calls
// do not pile charges upon charges. On a refused field it returns false and corrigido_ keeps its
// earlier amount.
bool TCobranca::RecalculaCorrigido() {
  double encargos = 0, desconto = 0;
  QString r;
  if (!lePagamento(PgEncargos, QStringLiteral("Encargos %"), Sessao.Apelido(), 4, encargos, r)) {
    recusa(r, QStringLiteral("PgEncargos"));
    return false;
  }
  if (!lePagamento(PgDesconto, QStringLiteral("R$ Desconto"), Sessao.Apelido(), 2, desconto, r)) {
    recusa(r, QStringLiteral("PgDesconto"));
    return false;
  }
  corrigido_ = CorrigidoComEncargos(pagamento_.Corrigido, encargos, Currency(desconto));
  PgValorCorrigido->setText(moedaPagamento(corrigido_));
  return true;
}

// Builds the instalment plan from the panel, stores it through Arquivos and shows it in the grid.
// The corrected amount is worked out first, so a charge or discount typed since the last
// calculation enters the plan.
void TCobranca::PagamentoSigaClick() {
  if (!RecalculaCorrigido()) return;
  double entrada = 0, juros = 0, desconto = 0;
  QString r;
  if (!lePagamento(PgValorEntrada, QStringLiteral("Valor Entrada"), Sessao.Apelido(), 2, entrada, r))
    return recusa(r, QStringLiteral("PgValorEntrada"));
  if (!lePagamento(PagamentoJuros, QStringLiteral("Tx de Juros Dia"), Sessao.Apelido(), 4, juros, r))
    return recusa(r, QStringLiteral("PagamentoJuros"));
  // The result is not tested because RecalculaCorrigido has just accepted this same field with the
  // same two decimals; for the same reason the label can be empty.
  lePagamento(PgDesconto, QString(), Sessao.Apelido(), 2, desconto, r);
  bool vazia = false;
  DadosPlano d;
  d.PrimeiraParcela = dataPagamento(PrimeiraParcela, &vazia);
  // A blank date goes on to MontaPlano as a null one; a date that was typed but does not exist
  // stops here.
  if (!vazia && !d.PrimeiraParcela.isValid())
    return recusa(Sessao.Apelido() + QStringLiteral(" a data da Primeira Parcela está Incorreta, por favor Verifique."),
                  QStringLiteral("PrimeiraParcela"));
  d.Corrigido = corrigido_;
  // The discount comes off the debt without charges as well as off the corrected amount, so both
  // bases of the plan carry it.
  d.Divida = pagamento_.Divida - Currency(desconto);
  d.Entrada = Currency(entrada);
  d.DataEntrada = dataPagamento(DataEntrada);
  d.Parcelas = PagamentoParcelas->text();
  d.JurosDia = juros;
  d.Hoje = Arquivos->Hoje();
  const PlanoParcelamento p = MontaPlano(d, Sessao.Apelido());
  if (p.Recusado()) return recusa(p.Recusa, p.CampoRecusado);
  Arquivos->GravaPlano(p);
  montaDbgParcelamento();
  mostraTotalParcelamento();
  DbgParcelamento->setFocus();
}

void TCobranca::montaDbgParcelamento() {
  struct Coluna {
    const char *campo, *titulo;
    int largura;
    bool leitura;
  };
  // The widths are percentages that add up to 100, and the last member marks the columns the user
  // may not type in. The table's order is also the grid's order, since the widths are applied by
  // position.
  static const Coluna colunas[] = {{"Documento", "Documento", 20, true},
                                   {"Vencimento", "Vencimento", 18, false},
                                   {"Valor", "Valor", 18, false},
                                   {"Cheque", "Cheque", 14, false},
                                   {"Banco", "Banco", 16, false},
                                   {"ValorSemEncargos", "Sem encargos", 14, true}};
  TDataSet* d = Arquivos->Parcela.get();
  if (DbgParcelamento->Columns().State() != csCustomized) {
    DbgParcelamento->Columns().Clear();
    for (const Coluna& c : colunas) {
      TColumn* col = DbgParcelamento->Columns().Add();
      col->SetFieldName(QLatin1String(c.campo));
      col->Title.Caption = QString::fromUtf8(c.titulo);
      col->ReadOnly = c.leitura;
    }
  }
  if (d->Active())
    for (const Coluna& c : colunas) {
      TField* f = d->FindField(QLatin1String(c.campo));
      if (!f) continue;
      const QString nome = QLatin1String(c.campo);
      if (nome.startsWith(u"Valor")) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
      if (nome == u"Vencimento") f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    }
  // With a viewport of 804 pixels 800 are shared out: Documento gets 160 and Cheque 112. On a very
  // narrow grid no column falls below 40.
  const int largura = DbgParcelamento->viewport()->width() - 4;
  for (int i = 0; i < DbgParcelamento->Columns().Count(); ++i)
    DbgParcelamento->Columns()[i]->SetWidth(qMax(40, largura * colunas[i].largura / 100));
}

void TCobranca::mostraTotalParcelamento() {
  TDataSet* d = Arquivos->Parcela.get();
  // Summed in Currency's raw integer units, so the total gathers no binary rounding from one
  // instalment to the next.
  int64_t soma = 0;
  if (d->Active()) {
    // The walk moves the cursor; the bookmark puts it back on the user's row, and the disabled
    // controls keep the grid from following each step.
    const TBookmark b = d->GetBookmark();
    d->DisableControls();
    for (d->First(); !d->Eof(); d->Next()) soma += Currency(d->FieldByName(QStringLiteral("Valor"))->AsFloat()).bruto();
    d->GotoBookmark(b);
    d->EnableControls();
  }
  TotalParcelamento->setText(moedaPagamento(Currency::deBruto(soma)));
}

void TCobranca::EfetivarParcelamentoClick() {
  Renegociacao R;
  R.Empresa = PgEmpresa->text();
  R.Cliente = PgCliente->text();
  R.Principal = EdPrincipal->currentText();
  R.Secundario = EdSecundario->currentText();
  R.FormaPagamento = EdFormaPagamento->currentText();
  R.Origem = MemoOrigemDebito->toPlainText().trimmed();
  R.Recnos = pagamento_.Recnos;
  // The values, customers, due dates and companies go along as they were read when the panel
  // opened, beside the record numbers they belong to.
  R.ValoresLidos = pagamento_.Valores;
  R.ClientesLidos = pagamento_.Clientes;
  R.VencimentosLidos = pagamento_.Vencimentos;
  R.EmpresasLidas = pagamento_.Empresas;
  R.ValorDivida = pagamento_.Divida;
  R.ValorCorrigido = corrigido_;
  // The plan is read back from the instalment table, not kept from MontaPlano, because the grid
  // lets the user change due dates, amounts, cheques and banks after the calculation.
  R.Plano = Arquivos->LePlano();
  if (R.Plano.Recusado()) return recusa(R.Plano.Recusa, R.Plano.CampoRecusado);
  const ResultadoRenegociacao r = EfetivaRenegociacao(Sessao, R);
  if (r.Recusado()) return recusa(r.Recusa, r.CampoRecusado);
  renegociados_ = r.Recnos;
  // The marked debts are gone: their marks free the selection for the next customer.
  Arquivos->LimpaMarcas();
  // Bars a second run over debts already renegotiated; BtPagamentoClick enables the button again
  // for the next selection.
  EfetivarParcelamento->setEnabled(false);
  BtBoleto->setEnabled(true);
  recarregaLista();
  Status->showMessage(QStringLiteral("Parcelamento efetivado: ") + r.Documentos.join(QStringLiteral(", ")));
  imprimeInstrumento();
}

void TCobranca::recarregaLista() {
  // Without filter conditions there is no list to bring back, and nothing is queried.
  if (Arquivos->Filtro.Condicoes.isEmpty()) return;
  ValoresFiltroCobranca v = valoresFiltro();
  Arquivos->Filtra(v);
  mostraTotais();
  MontaDbg();
  Scroll();
}

void TCobranca::BtParcelamentoClick() {
  // Prints the instrument without carrying out the renegotiation, so the origin of the debt and an
  // open, filled plan are checked here before imprimeInstrumento runs.
  if (MemoOrigemDebito->toPlainText().trimmed().isEmpty())
    return recusa(Sessao.Apelido() + QStringLiteral(", é necessário Preencher a Origem da Dívida !!!"),
                  QStringLiteral("MemoOrigemDebito"));
  if (!Arquivos->Parcela->Active() || Arquivos->Parcela->IsEmpty())
    return recusa(Sessao.Apelido() + QStringLiteral(", é necessário Realizar o Parcelamento antes de Imprimir !!!"),
                  QStringLiteral("PagamentoSiga"));
  imprimeInstrumento();
}

void TCobranca::imprimeInstrumento() {
  const PlanoParcelamento plano = Arquivos->LePlano();
  if (plano.Recusado()) return recusa(plano.Recusa, plano.CampoRecusado);
  auto f = std::make_shared<TFormularioParcelamento>();
  const EmpresaCobranca e = LeEmpresaCobranca(Sessao.Rede, PgEmpresa->text());
  const ClienteCobranca c = LeClienteCobranca(Sessao.Rede, PgCliente->text(), PgEmpresa->text());
  f->QrCredor->Caption = e.RazaoSocial;
  f->QrEnderecoCredor->Caption = e.Endereco;
  f->QrCnpjCredor->Caption = e.Cnpj;
  f->QrDevedor->Caption = c.Nome;
  f->QrCnpjDevedor->Caption = c.Documento();
  f->QrEnderecoDevedor->Caption = EnderecoDevedor(c);
  f->QrOrigemDebito->Lines = MemoOrigemDebito->toPlainText().trimmed().split(u'\n');
  QDate ultimo;
  // The last line's due date closes the payment clause; a plan without lines leaves it null.
  if (!plano.Linhas.isEmpty()) ultimo = plano.Linhas.last().Vencimento;
  f->QrPagamento->Lines = QStringList{ClausulaPagamento(QuantidadeParcelas(PagamentoParcelas->text()), ultimo, plano.Total)};
  f->QrForo->Lines = QStringList{ClausulaForo(config_.CidadeEstado)};
  f->QrAssCredor->Caption = e.RazaoSocial.isEmpty() ? NomeEmpresa : e.RazaoSocial;
  f->QrAssDevedor->Caption = c.Nome;
  f->QrData->Caption = DataInstrumento(config_.CidadeEstado, Arquivos->Hoje());
  if (Variaveis) f->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  f->Parcela.SetConnection(Sessao.Tmp);
  // The instalments come from the station's table in Recno order, over the same temporary
  // connection the report's query was given.
  AbreConsulta(&f->Parcela, Sessao.Tmp,
               QStringLiteral("select Documento,Banco,Cheque,Vencimento,Valor from ") + Arquivos->TabelaParcela() +
                   QStringLiteral(" order by Recno"));
  ExecutaFormularioFortes(f, QStringLiteral("N"), QStringLiteral("V"), 1);
}

// Issues slips for the receivables the last renegotiation created. Record numbers 101 and 102 give
// "recno in (101,102) and tipo='2'", so one that has changed kind since drops out; the slips
// follow the due dates.
void TCobranca::BtBoletoClick() {
  if (renegociados_.isEmpty()) return;
  QStringList l;
  for (int r : renegociados_) l << QString::number(r);
  MontaBoletoBancario(Sessao,
                      QStringLiteral("select * from recpag where recno in (") + l.join(u',') +
                          QStringLiteral(") and tipo='2' order by datavencimento,recno"),
                      this);
  recarregaLista();
}

void TCobranca::BtReciboClick() {
  const QString r = RecusaReciboCobranca(Sessao, Arquivos->CampoAtual("cliente"));
  if (!r.isEmpty()) {
    AvisoCobranca(r, QStringLiteral("Erro"), DbgCobranca, QStringLiteral("OK"));
    PnPagamento->hide();
    DbgCobranca->setFocus();
    return;
  }
  PnPagamento->hide();
  EscolheImpressao();
  // The receipt is picked by its exact text; if the list has no such item, the selection stays as
  // EscolheImpressao left it.
  const QList<QListWidgetItem*> recibo = CbTipoListagem->findItems(QStringLiteral("Recibo"), Qt::MatchExactly);
  if (!recibo.isEmpty()) CbTipoListagem->setCurrentItem(recibo.first());
}

void TCobranca::VerClienteClick() {
  AbreCadastroCliente(PgCliente->text(), PgEmpresa->text(), QStringLiteral("M"));
  activateWindow();
  DbgParcelamento->setFocus();
}
