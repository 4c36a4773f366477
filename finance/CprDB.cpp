/*
 * Opens and maintains the list of financial entries over recpag: sets up its fields and events,
 * builds its queries from EstadoContas, and reacts to scrolling, inserting, saving and cancelling.
 * PreparaTipoConta puts the kind's clause, titles and rights in the state; AplicaFiltro adds the
 * conditions; AbrirContas then turns both into the list and its totals through Pedido. The
 * handlers write back to that shared state, so a reopening follows what they left there. The
 * screen is an optional pointer, tested before use. The free functions at the end check centres,
 * plans and registers, under a shared lock when used inside a posting.
 */
#include "finance/CprDB.h"

#include <QRegularExpression>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CobraRegras.h"
#include "finance/CprRecibo.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"

namespace {

// A missing field and a null one both give an invalid QDate, which the day counts test with
// isValid instead of taking it for a real date.
QDate dataCampoCpr(const TField* f) { return f && !f->IsNull() ? f->Value().toDate() : QDate(); }

// A column the open dataset lacks reads as empty text, so the handlers can ask for optional
// columns without testing for them first.
QString textoCpr(const TDataSet* d, const char* Campo) {
  const TField* f = d->FindField(QLatin1String(Campo));
  return f ? f->AsString() : QString();
}

}  // namespace

// Copies the state into one request. The list, its count and total, and the bulk change of the lot
// are built from this same request, so a condition added to the state reaches the three of them.
PedidoLista EstadoContas::Pedido(const QString& Ordem) const {
  PedidoLista p;
  p.Tipo = Tipo;
  p.Arquivo = Arquivo;
  p.Clausula = ClausulaTipo;
  p.Juncoes = JuncoesFiltro;
  p.Condicoes = CondicoesFiltro;
  // The clause and the filter end up in one statement, so their named parameters travel together;
  // a condition copied without its parameters would leave a placeholder with no value.
  p.Parametros = ParametrosClausula + ParametrosFiltro;
  p.Ordem = Ordem;
  p.Decrescente = Decrescente;
  p.Primeiros50 = Primeiros50;
  p.AgruparMarcados = AgruparMarcados;
  return p;
}

// Count and total are those last read by leAgregado, so the title is current only after
// AbrirContas or RecontaLista has run.
QString EstadoContas::Titulo(const QString& Simbolo) const {
  return TituloFormulario(Tipo, Arquivo, QuantidadeLista, TotalLista, Simbolo, Primeiros50);
}

// Moves the state to another kind and returns whether the caller should clear the filter's fields;
// it neither clears them nor opens the list. The archive flag has to be settled before the clause
// and the default order are asked for, since both depend on it.
bool PreparaTipoConta(EstadoContas& E, const SessaoFinanceiro& S, TipoConta Tipo, const QString& CampoOrdem) {
  const DadosTipo& d = DadosDoTipoConta(Tipo);
  E.CampoOrdem = CampoOrdem;
  E.MudaValorPagar = S.TemDireito(QStringLiteral("CprMudaValorPagar"));
  E.MudaValorPago = S.TemDireito(QStringLiteral("CprMudaValorPago"));
  E.MudaValorReceber = S.TemDireito(QStringLiteral("CprMudaValorReceber"));
  E.MudaValorRecebido = S.TemDireito(QStringLiteral("CprMudaValorRecebido"));
  E.ComissaoPagarAlteraValor = S.TemDireito(QStringLiteral("CprComissaoPagarAlteraValor"));
  E.ComissaoPagasAlteraValor = S.TemDireito(QStringLiteral("CprComissaoPagasAlteraValor"));
  E.AlteraConciliado = S.TemDireito(QStringLiteral("CprAlterarConciliado"));
  E.ExcluiConciliado = S.TemDireito(QStringLiteral("CprExcluirConciliado"));
  // Position 0 of Retroativos holds the right for the open kind and position 1 the one for the
  // settled kind. Just the pair of the family chosen is read again; the flags of the other
  // families keep their earlier values.
  switch (Tipo) {
    case TipoConta::Pagar:
    case TipoConta::Pagas:
      E.RetroativoPagar = S.TemDireito(d.Retroativos.value(0));
      E.RetroativoPago = S.TemDireito(d.Retroativos.value(1));
      break;
    case TipoConta::Receber:
    case TipoConta::Recebido:
      E.RetroativoReceber = S.TemDireito(d.Retroativos.value(0));
      E.RetroativoRecebido = S.TemDireito(d.Retroativos.value(1));
      break;
    case TipoConta::ComissaoPagar:
    case TipoConta::ComissaoPaga:
      E.RetroativoComissaoPagar = S.TemDireito(d.Retroativos.value(0));
      E.RetroativoComissaoPaga = S.TemDireito(d.Retroativos.value(1));
      break;
    default:
      break;
  }
  // A change of family clears the filter's fields (judged on the clause before).
  const bool limpa = !S.ManterFiltro && !FiltroMantido(E.ClausulaTipo, Tipo);
  // A kind without an archive ends the archive view, in the default order.
  if (E.Arquivo && !d.TemArquivo) {
    // Besides leaving the archive, the non-empty OrdemPadrao set here makes the last step of this
    // function replace the order the caller passed.
    E.Arquivo = false;
    E.OrdemPadrao = QStringLiteral("desc");
  }
  E.Tipo = Tipo;
  E.NaturezaConta = d.Natureza;
  E.TituloConta = d.TituloConta;
  E.TituloRelatorio = d.TituloRelatorio;
  E.ArquivoTexto = d.ArquivoTexto;
  // Emptied before ClausulaDoTipo receives the list, so that parameters of the previous kind's
  // clause do not stay beside the new ones.
  E.ParametrosClausula.clear();
  E.ClausulaTipo = ClausulaDoTipo(Tipo, E.Arquivo, S, E.ParametrosClausula);
  // With a default order in force, this overwrites the CampoOrdem stored at the top; with
  // OrdemPadrao empty, the caller's field stands.
  if (!E.OrdemPadrao.isEmpty()) E.OrdemLista = E.CampoOrdem = OrdemPadraoDoTipo(Tipo, E.Arquivo);
  return limpa;
}

// Wires the datasets in a fixed order: connections, then fields, then events, since the field
// events are attached through FieldByName and need the fields to exist. Sessao and Estado are used
// after construction, so both must outlive this object.
TCprArquivos::TCprArquivos(const SessaoFinanceiro& Sessao, EstadoContas& Estado, TelaContas* Tela)
    : sessao_(Sessao), estado_(Estado), tela_(Tela) {
  RecPag.SetName(QStringLiteral("RecPag"));
  RecPagTp.SetName(QStringLiteral("RecPagTp"));
  ArqDistr.SetName(QStringLiteral("ArqDistr"));
  Custodia.SetName(QStringLiteral("Custodia"));
  // The entries come from the shared database; the other three datasets use the Tmp connection,
  // which can be the very same connection when the marks live on the shared database.
  RecPag.SetConnection(sessao_.Rede);
  RecPagTp.SetConnection(sessao_.Tmp);
  ArqDistr.SetConnection(sessao_.Tmp);
  Custodia.SetConnection(sessao_.Tmp);
  RecPag.SQL.SetText(QStringLiteral("select * from recpag"));
  defineCampos();

  RecPag.AfterOpen = [this](TDataSet* d) { MarcaVazia(d); };
  RecPag.AfterScroll = [this](TDataSet* d) { RecPagAfterScroll(d); };
  RecPag.OnCalcFields = [this](TDataSet* d) { RecPagCalcFields(d); };
  RecPag.BeforeInsert = [this](TDataSet* d) { AborteInclusao(d); };
  RecPag.AfterInsert = [this](TDataSet* d) { RecPagAfterInsert(d); };
  RecPag.AfterPost = [this](TDataSet* d) { RecPagAfterPost(d); };
  // A post without the rules (LigaRegras replaces this): an amount it typed on a
  // transfer's row goes to the other row in the row's own write, checked there as
  // the rules check it.
  RecPag.BeforePost = [this](TDataSet*) {
    // The result of the previous save and its hook are dropped first: a hook left over would run
    // again with the group and row number captured for another entry.
    ultima_ = UltimaGravacao();
    RecPag.NaGravacao = nullptr;
    const QString grupo = textoCampo("Documentoauxiliar");
    if (!grupo.startsWith(QLatin1String("DOC")) || !valorDigitado()) return;
    // A row being inserted has no number yet, so the hook takes it from Novo after the write.
    // Inserting row 812 calls it with 812 and uses "812"; an edit gets 0 and falls back on the
    // recno captured here. The value of confereParDoc is also captured now, before the row is
    // written.
    const QString recno = RecPag.State() == dsInsert ? QString() : textoCampo("recno");
    RecPag.NaGravacao = [this, grupo, recno, confere = confereParDoc()](qint64 Novo) {
      igualaParDoc(grupo, Novo ? QString::number(Novo) : recno, confere);
    };
  };
  RecPag.AfterCancel = [this](TDataSet* d) { RecPagAfterCancel(d); };
  RecPag.FieldByName(QStringLiteral("Loteconta"))->OnChange = [this](TField* f) { RecPagLotecontaChange(f); };
  // The row's status follows what the user types in it, not only a move to it.
  for (const char* c : {"VALORPREVISTO", "VALORREAL", "DATAVENCIMENTO", "DATAPAGAMENTO"})
    RecPag.FieldByName(QLatin1String(c))->OnChange = [this](TField* f) {
      // Changes made outside an insert or an edit are ignored, so the panel is rewritten for
      // typing and not for values set in another state.
      if (f->DataSet() && (f->DataSet()->State() == dsInsert || f->DataSet()->State() == dsEdit)) AvisaLinha(f->DataSet());
    };
  RecPagTp.OnCalcFields = [this](TDataSet* d) { RecPagTpCalcFields(d); };
  CprArquivosCreate();
  // The server's date, not the workstation's, is the reference for days late, so stations with
  // different clocks count alike.
  hoje_ = DateToQDate(AgoraServidor(sessao_.Rede).Data);
}

// Events go first, so that closing a dataset cannot call a handler on an object being destroyed.
// Exceptions are swallowed because one leaving a destructor ends the program, and a failed Close
// must not keep the remaining datasets from being closed.
TCprArquivos::~TCprArquivos() {
  for (TZQuery* q : {static_cast<TZQuery*>(&RecPag), &RecPagTp, &ArqDistr, &Custodia}) {
    q->ClearEvents();
    try {
      q->Close();
    } catch (...) {
    }
  }
}

// Declares the list's fields in code, then attaches the typing rules and the change guard. The
// handlers here use these names through FieldByName, so renaming or removing one affects them as
// well.
void TCprArquivos::defineCampos() {
  struct CampoCpr {
    const char* Nome;
    TFieldType Tipo;
    int Tamanho;
    const char* Rotulo;
    bool Visivel;
  };
  // Fields are added in this order, so moving a line moves the column. The hidden ones are still
  // loaded: the handlers read recno, Tipo, Documentoauxiliar and DocFtp from them.
  const CampoCpr campos[] = {
      {"Empresa", ftString, 15, "Empresa [ F3 ]", true},
      {"Cliente", ftString, 60, "Cliente [ F3 ] ", true},
      {"Documento", ftString, 20, "Documento", true},
      {"Loteconta", ftString, 20, "Lote Banco [F3]", false},
      {"Numeroprotocolo", ftString, 90, "NFSe", false},
      {"DATADOCUMENTO", ftDate, 0, "Emissão", true},
      {"DATAVENCIMENTO", ftDate, 0, "Vencimento", true},
      {"VALORPREVISTO", ftFloat, 0, "R$ Previsto", true},
      {"DATAPAGAMENTO", ftDate, 0, "Pagamento", true},
      {"VALORREAL", ftFloat, 0, "R$ Pago", true},
      {"Conciliado", ftString, 3, "Con", true},
      {"Tipo", ftString, 1, "Tipo", false},
      {"Custosecundario", ftString, 40, "Plano de Contas", false},
      {"CustoPrincipal", ftString, 40, "Centro de Resultado", false},
      {"historico", ftMemo, 0, "Histórico", false},
      {"Formapagamento", ftString, 30, "Forma de Pagamento", false},
      {"Clienteconta", ftString, 20, "Conta", false},
      {"Tipolancamento", ftString, 15, "Tipo de Lançamento", false},
      {"Numerodocumento", ftString, 30, "Chq / Crt / Bol / Banco / Agência", false},
      {"Anexado", ftString, 5, "Anexado", false},
      {"datahoraatualizado", ftDateTime, 0, "Atualizado", false},
      {"Operador", ftString, 40, "Usuário", false},
      {"Nf", ftString, 10, "NF", true},
      {"valororiginal", ftFloat, 0, "R$ Original", false},
      {"datacompetencia", ftDate, 0, "Competencia", false},
      {"Documentoauxiliar", ftString, 20, "Doc Relacional", false},
      {"recno", ftInteger, 0, "Reg", false},
      {"id_recpag", ftInteger, 0, "id_recpag", false},
      {"DocFtp", ftString, 20, "DocFtp", false},
      {"id_transacao_lojakelvor", ftString, 255, "Dados do pagamento do E-commerce", false},
  };
  for (const CampoCpr& c : campos) {
    TField* f = RecPag.AddField(QLatin1String(c.Nome), c.Tipo, c.Tamanho);
    // The labels hold accented UTF-8 text; read as Latin-1, as the plain field names are,
    // "Emissão" would come out garbled.
    f->SetDisplayLabel(QString::fromUtf8(c.Rotulo));
    f->SetVisible(c.Visivel);
    if (c.Tipo == ftDate) f->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    if (c.Tipo == ftFloat) {
      f->SetDisplayFormat(QStringLiteral("#,##0.00"));
      f->SetEditFormat(QStringLiteral("#,##0.00"));
    }
    // In this notation nn is the minutes, because mm already stands for the month.
    if (QLatin1String(c.Nome) == QLatin1String("datahoraatualizado")) f->SetDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
    // The two calculated columns come after "Con", as the list shows them.
    if (QLatin1String(c.Nome) == QLatin1String("Conciliado")) {
      // Calculated fields have no column in recpag; RecPagCalcFields fills them for the row at
      // hand, so they cannot be used in the list's SQL conditions or order.
      TField* dias = RecPag.AddField(QStringLiteral("DiasAtraso"), ftInteger, 0, fkCalculated);
      dias->SetDisplayLabel(QStringLiteral("Dias"));
      dias->SetVisible(false);
      TField* corrigido = RecPag.AddField(QStringLiteral("Corrigido"), ftFloat, 0, fkCalculated);
      corrigido->SetDisplayLabel(QStringLiteral("Corrigido"));
      corrigido->SetDisplayFormat(QStringLiteral("#,##0.00"));
      corrigido->SetVisible(false);
    }
  }
  // The rules of typing into the fields and the change guard.
  auto texto = [this](const char* Campo, void (TCprArquivos::*Regra)(TField*, const QString&)) {
    // Binds a field's typed text to a member function. The field name goes to FieldByName at once
    // and is not kept, while Regra is copied into the handler.
    RecPag.FieldByName(QLatin1String(Campo))->OnSetText = [this, Regra](TField* f, const QString& t) { (this->*Regra)(f, t); };
  };
  texto("Empresa", &TCprArquivos::Maiusculas);
  texto("Documento", &TCprArquivos::RecPagDocumentoSetText);
  texto("DATADOCUMENTO", &TCprArquivos::DataValida);
  texto("DATAVENCIMENTO", &TCprArquivos::DataValida);
  texto("VALORPREVISTO", &TCprArquivos::RecPagValorPrevistoSetText);
  texto("DATAPAGAMENTO", &TCprArquivos::RecPagDataPagamentoSetText);
  texto("VALORREAL", &TCprArquivos::RecPagValorRealSetText);
  texto("Numerodocumento", &TCprArquivos::RecPagNUMERODOCUMENTOSetText);
  texto("Nf", &TCprArquivos::ReadOnly);
  texto("recno", &TCprArquivos::ReadOnly);
  // The fields listed here pass through NaoPodeAlterar when their value is validated. Loteconta
  // and historico, among others, are not listed, so a new field that needs the guard must be added
  // by hand.
  for (const char* c : {"Empresa", "Cliente", "Documento", "DATADOCUMENTO", "DATAVENCIMENTO", "VALORPREVISTO",
                        "DATAPAGAMENTO", "VALORREAL", "Conciliado", "Custosecundario", "CustoPrincipal",
                        "Formapagamento", "Clienteconta", "Tipolancamento", "Numerodocumento"})
    RecPag.FieldByName(QLatin1String(c))->OnValidate = [this](TField* f) { NaoPodeAlterar(f); };
  // Only the two calculated columns are declared for RecPagTp; its other columns depend on the
  // query opened, which is why RecPagTpCalcFields looks for its sources with FindField.
  for (const char* c : {"corrigido", "diasatraso"}) {
    TField* f = RecPagTp.AddField(QLatin1String(c), QLatin1String(c) == QLatin1String("corrigido") ? ftFloat : ftInteger,
                                  0, fkCalculated);
    if (f->DataType() == ftFloat) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  }
}

// Applies the settings of the session and the workstation over the labels and formats defineCampos
// gave, so it must run after it.
void TCprArquivos::CprArquivosCreate() {
  RefreshAutomatico = sessao_.ConfigLocalAtiva(QStringLiteral("financeirorefreshautomatico"));
  if (tela_) tela_->DefinePrimeiros50(sessao_.ConfigLocalAtiva(QStringLiteral("financeirorecarrega50")));
  // A blank date format or currency symbol falls back to dd/mm/yyyy and R$. A symbol of "US$"
  // gives the headings "US$ Previsto" and "US$ Pago".
  const QString formatoData = sessao_.FormatoData.trimmed().isEmpty() ? QStringLiteral("dd/mm/yyyy") : sessao_.FormatoData;
  for (const char* c : {"DATAVENCIMENTO", "DATADOCUMENTO", "DATAPAGAMENTO", "datacompetencia"})
    RecPag.FieldByName(QLatin1String(c))->SetDisplayFormat(formatoData);
  const QString simbolo = sessao_.SimboloMoeda.trimmed().isEmpty() ? QStringLiteral("R$") : sessao_.SimboloMoeda;
  RecPag.FieldByName(QStringLiteral("VALORPREVISTO"))->SetDisplayLabel(simbolo + QStringLiteral(" Previsto"));
  RecPag.FieldByName(QStringLiteral("VALORREAL"))->SetDisplayLabel(simbolo + QStringLiteral(" Pago"));
}

// Called when a row is inserted and when an edit is cancelled, so that amounts kept for one row
// are not compared with those of the next.
void TCprArquivos::LimparAntes() {
  ValorPrevistoAntes.reset();
  ValorRealAntes.reset();
}

// ---- The list

bool TCprArquivos::AbrirContas(const QString& Ordem) {
  // Read before the query opens because the calculated fields use it, and read again at each
  // opening since the screen may stay open past midnight. The customers' terms are forgotten too,
  // so changes in their register show after a reopening.
  hoje_ = DateToQDate(AgoraServidor(sessao_.Rede).Data);
  termos_.clear();
  gravados_ = 0;
  const ConsultasLista c = MontaConsultasLista(estado_.Pedido(Ordem));
  // The order kept is the one the query was built with, which RecontaLista and Reabre then use
  // again. A negative column index means there is none to point at, and the previous one stays.
  estado_.OrdemLista = c.OrdemLista;
  if (c.ColunaOrdem >= 0) estado_.ColunaOrdem = c.ColunaOrdem;
  // Grouping the marked rows lasts for one opening: the request above has already taken the flag,
  // and the next one finds it off.
  estado_.AgruparMarcados = false;
  leAgregado(c);
  RecPag.DisableControls();
  bool aberta = false;
  try {
    aberta = AbreConsultaParametros(&RecPag, sessao_.Rede, c.Lista, c.Parametros);
  } catch (...) {
    // The controls are enabled on the failing path as well; left disabled, the grid would stop
    // following the dataset after one bad query.
    RecPag.EnableControls();
    throw;
  }
  RecPag.EnableControls();
  return aberta;
}

// Count and total are zeroed before the read, so a query that fails shows an empty list's figures
// and not those of the filter before. The sum over no rows is null in SQL, hence the separate test
// that turns it into 0.
void TCprArquivos::leAgregado(const ConsultasLista& C) {
  estado_.QuantidadeLista = 0;
  estado_.TotalLista = 0;
  TZQuery agregado(sessao_.Rede);
  if (AbreConsultaParametros(&agregado, sessao_.Rede, C.Agregado, C.Parametros) && !agregado.IsEmpty()) {
    estado_.QuantidadeLista = agregado.Fields(0)->AsLargeInt();
    estado_.TotalLista = agregado.Fields(1)->IsNull() ? 0.0 : agregado.Fields(1)->AsFloat();
  }
}

// Refreshes the figures in the title without reopening the rows, so the cursor stays where it is.
void TCprArquivos::RecontaLista() {
  leAgregado(MontaConsultasLista(estado_.Pedido(estado_.OrdemLista)));
  if (tela_) tela_->DefineLegenda(estado_.Titulo(sessao_.SimboloMoeda));
}

// Undoes what RecPagAfterPost adds to keep saved rows on show. Condition and parameter are removed
// together, since a placeholder without its value would break the next query. The pattern takes
// any table name and the whole number: " or t.recno=:cprGravado12" goes entirely, with no "2" left
// behind.
void TCprArquivos::EsqueceLinhasMantidas() {
  static const QRegularExpression mantida(QStringLiteral(" or \\w+\\.recno=:cprGravado\\d+"));
  estado_.CondicoesFiltro.remove(mantida);
  estado_.ParametrosFiltro.removeIf([](const ParametroSql& p) { return p.Nome.startsWith(QLatin1String("cprGravado")); });
}

void TCprArquivos::Reabre() {
  // Taken before the opening, which replaces the rows and the cursor. When the row no longer
  // belongs to the list, Locate does not find it and the cursor is not brought back to it.
  const QString recno = RecPag.Active() && !RecPag.IsEmpty() ? textoCpr(&RecPag, "recno") : QString();
  AbrirContas(estado_.OrdemLista);
  if (!recno.isEmpty() && !RecPag.IsEmpty()) RecPag.Locate(QStringLiteral("recno"), recno.toLongLong());
}

// Builds the filter and stores it in the state, without opening the list: it takes effect at the
// next AbrirContas. The new conditions replace the old ones whole, including those that kept saved
// rows on show.
FiltroContas TCprArquivos::AplicaFiltro(const ValoresFiltroContas& V, const QString& DocumentoAtual) {
  ContextoFiltroContas c;
  c.Tipo = estado_.Tipo;
  c.Arquivo = estado_.Arquivo;
  c.DocumentoAtual = DocumentoAtual;
  c.EmpresasLimitadas = sessao_.EmpresasLimitadas();
  c.Simbolo = sessao_.SimboloMoeda;
  c.Apelido = sessao_.Apelido();
  const FiltroContas f =
      MontaFiltroContas(V, c, [this](const QString& Inicio) { return ClientesPorRazao(Inicio); });
  // A refused filter returns before the state is touched, so the list goes on with the previous
  // one.
  if (f.Recusado()) return f;
  estado_.JuncoesFiltro = f.Juncoes;
  estado_.CondicoesFiltro = f.Condicoes;
  estado_.ParametrosFiltro = f.Parametros;
  estado_.DescricaoFiltro = f.Descricao;
  estado_.FiltroAtivo = f.Ativo();
  // The corporate name is replaced only when the filter used that option and came back with one;
  // otherwise the earlier name remains in the state.
  if (V.RazaoSocial && !f.RazaoSocialFiltro.isEmpty()) estado_.RazaoSocialFiltro = f.RazaoSocialFiltro;
  return f;
}

// Empty text covers an unknown code and a failed query alike; the caller cannot tell one from the
// other.
QString TCprArquivos::FantasiaDoCodigo(const QString& Codigo) {
  TZQuery q(sessao_.Rede);
  if (!AbreConsultaParametros(&q, sessao_.Rede, QStringLiteral("select fantasia from cliente where codigo=:codigo limit 0,1"),
                              {{QStringLiteral("codigo"), Codigo.trimmed()}}) ||
      q.IsEmpty())
    return {};
  return q.Fields(0)->AsString().trimmed();
}

// Matches the beginning of the name: "MAR" is sent as "MAR%". An empty Inicio becomes "%" and
// brings back the customers with a non-null name. A failed query gives an empty list, the same as
// no match.
QList<ClienteRazao> TCprArquivos::ClientesPorRazao(const QString& Inicio) {
  QList<ClienteRazao> r;
  TZQuery q(sessao_.Rede);
  if (!AbreConsultaParametros(&q, sessao_.Rede, QStringLiteral("select fantasia,nome from cliente where nome like :nome"),
                              {{QStringLiteral("nome"), QString(Inicio + u'%')}}))
    return r;
  for (q.First(); !q.Eof(); q.Next())
    r.append({q.FieldByName(QStringLiteral("fantasia"))->AsString(), q.FieldByName(QStringLiteral("nome"))->AsString()});
  return r;
}

// ---- Re-sorting the kinds on close

bool TCprArquivos::Translacao() {
  // Runs the commands that move entries between kinds as one posting: either they all take effect
  // or none does. Returns false after logging and showing a database failure. The datasets closed
  // on the way are not reopened here, whatever the result.
  const QStringList comandos = ComandosTranslacao();
  // The marks of this workstation only: the rows another workstation marked
  // (its cheque for several documents, its receipt) keep theirs.
  ParametrosSql marcas;
  // The grouping marks are cleared only when payables are on show, and an empty command means
  // there is nothing to clear. The parameters filled here must go with this command when it runs
  // below.
  const QString limpaMarcas = estado_.Tipo == TipoConta::Pagar
                                  ? ComandoLimpaAgrupamento(RecnosMarcados(sessao_), marcas)
                                  : QString();
  const bool limpaAgrupamento = !limpaMarcas.isEmpty();
  // One step per command, one for closing the datasets and one more if marks are cleared: 4
  // commands with marks make 6. It must agree with the progress calls below, or the bar ends early
  // or late.
  const int passos = static_cast<int>(comandos.size()) + 1 + (limpaAgrupamento ? 1 : 0);
  MostraProgresso(QStringLiteral("Transferindo financeiro"), QStringLiteral("criar"), QStringLiteral("Aguarde"), -1,
                  passos);
  for (TZQuery* q : {&ArqDistr, static_cast<TZQuery*>(&RecPag)}) q->Close();
  MostraProgresso(QString(), QStringLiteral("andamento"), QStringLiteral("Aguarde"), 1, 0);
  bool feito = true;
  try {
    ExecutaLancamento(
        [&] {
          if (limpaAgrupamento) {
            ExecutaSqlLancamento(limpaMarcas, marcas, sessao_.Rede);
            MostraProgresso(QString(), QStringLiteral("andamento"), QStringLiteral("Aguarde"), 1, 0);
          }
          for (const QString& c : comandos) {
            ExecutaSqlLancamento(c, {}, sessao_.Rede);
            MostraProgresso(QString(), QStringLiteral("andamento"), QStringLiteral("Aguarde"), 1, 0);
          }
        },
        sessao_.Rede);
  } catch (const EDatabaseError& e) {
    feito = false;
    // The progress display is closed before the message, which waits for the user's answer.
    MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
    GravaLog(AutorFinanceiro(sessao_), QStringLiteral("Transferindo financeiro"), e.Message());
    MostraMensagem(sessao_.Apelido() +
                       QStringLiteral(", não foi possível transferir os lançamentos entre pagar, pagas, receber e "
                                      "recebidas; nenhum lançamento foi alterado !!!\r\n\r\n") +
                       e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  return feito;
}

void TCprArquivos::EncerraMarcasDaEstacao() {
  EsvaziaMarcasDaEstacao(sessao_);
  // Set by hand because MarcaVazia looks at the table again only when the list is next opened.
  estado_.MarcasVazias = true;
  RemoveMarca(QStringLiteral("e"));
}

// ---- Handlers

void TCprArquivos::AborteInclusao(TDataSet*) {
  // With the guard on, an insert passes only if the list is closed or empty and the screen permits
  // it; without a screen it is refused. Code that inserts on its own has to turn GuardaInclusao
  // off first.
  if (!GuardaInclusao) return;
  const bool vazia = !RecPag.Active() || RecPag.IsEmpty();
  if (!(vazia && tela_ && tela_->IncluirLiberado())) Abort();
}

// Fills a new row with the defaults of the kind on show, provided the screen has the grid
// released; otherwise the row stays blank and only the status is written. Nothing is saved here,
// so the user can still change or cancel it.
void TCprArquivos::RecPagAfterInsert(TDataSet* d) {
  LimparAntes();
  if (tela_ && tela_->GradeLiberada()) {
    const PadroesFinanceiro& p = sessao_.Padroes;
    // 1-2. The company: the only one the user sees, or the chooser's.
    QString empresa;
    // With no visible company, value(0) gives empty text and the insert is refused below, the same
    // as when the chooser returns nothing.
    if (sessao_.EmpresasVisiveis.size() < 2)
      empresa = sessao_.EmpresasVisiveis.value(0);
    else
      EscolheEmpresa(QString(), sessao_.Empresa, QString(), QString(), QString(), empresa);
    empresa = empresa.trimmed();
    if (empresa.isEmpty()) {
      // The row is cancelled before the message, so no half-filled insert waits behind it, and the
      // Abort at the end stops whatever was going on after the insert.
      d->Cancel();
      MostraMensagem(sessao_.Apelido() +
                         QStringLiteral(", é necessário definir a empresa antes de efetivar a solicitação !!!"),
                     QStringLiteral("Atenção..."), QStringLiteral("OK"), 0, clRed, 0, 0);
      tela_->FocaGrade();
      Abort();
    }
    d->FieldByName(QStringLiteral("Empresa"))->SetAsString(empresa);
    // 3. A document number of kind "DC".
    if (sessao_.NumeracaoAutomatica) {
      // Failing to obtain a number does not stop the insert: Documento stays blank for the user to
      // type. GravaBaixaUnica, by contrast, gives up its whole posting in that case.
      const QString numero = ProximoNumero(SorteioFinanceiro(sessao_), empresa, QStringLiteral("DC"), QStringLiteral("recpag"));
      if (!numero.isEmpty()) d->FieldByName(QStringLiteral("Documento"))->SetAsString(numero);
    }
    const TipoConta tipo = estado_.Tipo;
    const bool pagar = tipo == TipoConta::Pagar || tipo == TipoConta::Pagas;
    const bool receber = tipo == TipoConta::Receber || tipo == TipoConta::Recebido;
    const bool comissao = tipo == TipoConta::ComissaoPagar || tipo == TipoConta::ComissaoPaga;
    // 4. The launch word.
    if (pagar) d->FieldByName(QStringLiteral("Tipolancamento"))->SetAsString(p.LancamentoDefaultP);
    else if (receber) d->FieldByName(QStringLiteral("Tipolancamento"))->SetAsString(p.LancamentoDefaultR);
    // 5. Dates of today, the kind, not reconciled.
    hoje_ = DateToQDate(AgoraServidor(sessao_.Rede).Data);
    // Issue and due dates start as today, while DATAPAGAMENTO is left empty even in the settled
    // kinds, for the user to give.
    d->FieldByName(QStringLiteral("DATADOCUMENTO"))->SetValue(hoje_);
    d->FieldByName(QStringLiteral("DATAVENCIMENTO"))->SetValue(hoje_);
    d->FieldByName(QStringLiteral("Tipo"))->SetAsString(QString::number(CodigoTipo(tipo)));
    d->FieldByName(QStringLiteral("Conciliado"))->SetAsString(QStringLiteral("NÃO"));
    // 6. The kind's defaults.
    auto poe = [d](const char* Campo, const QString& Valor) { d->FieldByName(QLatin1String(Campo))->SetAsString(Valor); };
    // Commissions differ from the other kinds: they get their launch word here instead of in step
    // 4, and no default Cliente.
    QString historicoPadrao;
    if (pagar || receber) {
      poe("CustoPrincipal", pagar ? p.CustoPrincipalDefaultP : p.CustoPrincipalDefaultR);
      poe("Custosecundario", pagar ? p.CustoSecundarioDefaultP : p.CustoSecundarioDefaultR);
      poe("Formapagamento", pagar ? p.FormaPagamentoDefaultP : p.FormaPagamentoDefaultR);
      poe("Clienteconta", pagar ? p.ContaClienteDefaultP : p.ContaClienteDefaultR);
      poe("Cliente", pagar ? p.ClienteDefaultP : p.ClienteDefaultR);
      historicoPadrao = pagar ? p.HistoricoDefaultP : p.HistoricoDefaultR;
    } else if (comissao) {
      poe("CustoPrincipal", p.ComissaoPrincipal);
      poe("Custosecundario", p.ComissaoSecundario);
      poe("Formapagamento", p.ComissaoForma);
      poe("Clienteconta", p.ComissaoConta);
      poe("Tipolancamento", p.ComissaoLancamento);
      historicoPadrao = p.HistoricoDefaultC;
    }
    // PRINCIPAL and SECUNDARIO are instructions, not text, whatever their case or outer blanks. A
    // default of " principal " becomes "PRINCIPAL", is not written as history, and makes step 7
    // copy the centre instead; "Aluguel" is written as it is.
    const QString chave = historicoPadrao.trimmed().toUpper();
    if (!historicoPadrao.isEmpty() && chave != u"PRINCIPAL" && chave != u"SECUNDARIO") poe("historico", historicoPadrao);
    // 7. The history taken from the centre or the plan when the default says so.
    if (d->FieldByName(QStringLiteral("historico"))->AsString().isEmpty()) {
      // Step 7 reads the centre and the plan back from the row, so it has to come after step 6 has
      // written them.
      if (chave == u"PRINCIPAL") poe("historico", d->FieldByName(QStringLiteral("CustoPrincipal"))->AsString());
      else if (chave == u"SECUNDARIO") poe("historico", d->FieldByName(QStringLiteral("Custosecundario"))->AsString());
    }
  }
  if (tela_) tela_->EscreveStatus(0, QStringLiteral("Inclusão"));
  // Comes last, so that the status is worked out from the values just filled in.
  AvisaLinha(d);
}

// The status of the row shown: its own, or none; never the row's before.
void TCprArquivos::AvisaLinha(TDataSet* d) {
  // An insert into an empty list may still count as an empty dataset, hence the extra state test
  // below. With no row to describe, the panel receives empty text, which wipes the previous
  // warning.
  if (!tela_ || !d->Active()) return;
  QString aviso;
  if (!d->IsEmpty() || d->State() == dsInsert)
    aviso = AvisoDaLinha(estado_.Tipo, textoCpr(d, "Tipo"), d->FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat(),
                         d->FieldByName(QStringLiteral("VALORREAL"))->AsFloat(),
                         dataCampoCpr(d->FieldByName(QStringLiteral("DATAVENCIMENTO"))),
                         dataCampoCpr(d->FieldByName(QStringLiteral("DATAPAGAMENTO"))), hoje_);
  tela_->EscreveStatus(3, aviso);
}

// Brings the screen in line with the current row: its status, the hints and the access to its
// document. It runs after a save too, as saving can change the launch word and the group.
void TCprArquivos::RecPagAfterScroll(TDataSet* d) {
  if (!tela_ || !d->Active()) return;
  AvisaLinha(d);
  const QString lancamento = textoCpr(d, "Tipolancamento").trimmed().toUpper();
  const QString grupo = textoCpr(d, "Documentoauxiliar");
  // The hint offers to undo only with the right and on a row that shows the operation: a
  // DISTRIBUIDOR whose group begins with "RT" for the apportionment, and below, a DISTRIBUIDO with
  // "{M}" anywhere in its group for the distribution.
  tela_->DicaRateio(sessao_.TemDireito(QStringLiteral("cprdesfazerrateio")) && lancamento == u"DISTRIBUIDOR" &&
                            grupo.startsWith(QLatin1String("RT"))
                        ? QStringLiteral("Desfazer Rateio")
                        : QStringLiteral("Rateio"));
  tela_->DicaDistribuir(sessao_.TemDireito(QStringLiteral("cprdesfazerdistribuir")) && lancamento == u"DISTRIBUIDO" &&
                                grupo.contains(QLatin1String("{M}"))
                            ? QStringLiteral("Desfazer distribuir valores (Alt + U)")
                            : QStringLiteral("Distribuir valores (Alt + U)"));
  tela_->LiberaVerDoc(!textoCpr(d, "DocFtp").trimmed().isEmpty());
}

TermosCliente TCprArquivos::termos(const QString& Cliente, const QString& Empresa) {
  // The customer of the entry's own company: a name another shop's customer
  // bears too (entered first) would charge this one's entries that shop's
  // grace, fine and interest.
  const QString chave = Cliente + QChar(u'\x1f') + Empresa;
  // The separator in the key keeps pairs apart: without it, customer "AB" of company "C" and
  // customer "A" of company "BC" would share one entry.
  auto achado = termos_.constFind(chave);
  if (achado != termos_.constEnd()) return *achado;
  TermosCliente t;
  if (!Cliente.isEmpty()) {
    TZQuery q(sessao_.Rede);
    if (AbreConsultaParametros(&q, sessao_.Rede,
                               QStringLiteral("select fantasia,juros,multa,diasjuros from cliente where Fantasia=:fantasia") +
                                   EmpresaPrimeiroSql(),
                               {{QStringLiteral("fantasia"), Cliente}, {QStringLiteral("empresa"), Empresa}}) &&
        !q.IsEmpty()) {
      t.Encontrado = true;
      t.Juros = q.FieldByName(QStringLiteral("juros"))->AsFloat();
      t.Multa = q.FieldByName(QStringLiteral("multa"))->AsFloat();
      t.DiasJuros = q.FieldByName(QStringLiteral("diasjuros"))->AsInteger();
    }
  }
  // A customer not found is remembered as well, with Encontrado left at its default, so the
  // calculated fields do not repeat the same query row after row.
  termos_.insert(chave, t);
  return t;
}

// Runs for the rows as they are shown, so it must stay cheap. The customer's own terms are looked
// up only while a filter is active, and then through the cache in termos; with no filter,
// CorrigeValor gets blank terms and the session's fine and interest.
void TCprArquivos::RecPagCalcFields(TDataSet* d) {
  const double previsto = d->FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat();
  const QDate vencimento = dataCampoCpr(d->FieldByName(QStringLiteral("DATAVENCIMENTO")));
  const bool comFiltro = estado_.FiltroAtivo;
  const TermosCliente t = comFiltro ? termos(d->FieldByName(QStringLiteral("Cliente"))->AsString(),
                                                   textoCpr(d, "Empresa")) : TermosCliente();
  const ValorCorrigido v = CorrigeValor(previsto, vencimento, hoje_, sessao_.MultaAtraso, sessao_.JurosMora, comFiltro, t);
  d->FieldByName(QStringLiteral("DiasAtraso"))->SetAsInteger(v.Dias);
  d->FieldByName(QStringLiteral("Corrigido"))->SetAsFloat(v.Corrigido);
}

void TCprArquivos::RecPagAfterPost(TDataSet* d) {
  estado_.RegistroGravado = true;
  // Copied and cleared at once, because the reopenings below fire other events and the result of
  // this save must not be taken for that of another.
  const UltimaGravacao u = ultima_;
  ultima_ = UltimaGravacao();
  RecPag.Esquece();
  // Row number and group are read before any reopening, after which the dataset may stand on
  // another row.
  const QString recno = textoCpr(d, "recno");
  const QString grupo = textoCpr(d, "Documentoauxiliar");
  if (grupo.startsWith(QLatin1String("DOC"))) {
    // Both rows of a transfer carry the paid amount, written with the entry.
    Reabre();
    if (!recno.isEmpty()) RecPag.Locate(QStringLiteral("recno"), recno.toLongLong());
  }
  if (tela_) {
    tela_->EscreveStatus(0, QStringLiteral("Gravado"));
    if (tela_->Status(3) == AvisoCentroAntesDoPlano() && !textoCpr(&RecPag, "CustoPrincipal").trimmed().isEmpty())
      tela_->EscreveStatus(3, QString());
  }
  // Uses RecPag as it stands now, since a transfer's save may have reopened the list above.
  RecPagAfterScroll(&RecPag);
  if (sessao_.RateioExiste) {
    // The apportionment ran in the save's transaction: the list shows the
    // entry as its shares' origin.
    if (u.Rateio) {
      Reabre();
      if (!recno.isEmpty() && RecPag.Active() && !RecPag.IsEmpty()) RecPag.Locate(QStringLiteral("recno"), recno.toLongLong());
    }
    if (RefreshAutomatico) Reabre();
  } else if (RefreshAutomatico) {
    Reabre();
  } else if (!recno.isEmpty()) {
    // The posted row stays in the list when it is next read.
    const QString nome = QStringLiteral("cprGravado%1").arg(++gravados_);
    // EsqueceLinhasMantidas recognises this exact text and the prefix of the parameter's name;
    // changing either here without the other leaves conditions it cannot remove.
    estado_.CondicoesFiltro += QStringLiteral(" or %1.recno=:%2").arg(TabelaDaVista(estado_.Arquivo), nome);
    estado_.ParametrosFiltro.append({nome, recno.toLongLong()});
  }
  // The title counts and adds the list as it stands after the save.
  RecontaLista();
}

// Drops what the cancelled edit had prepared, so the next save does not start from its result or
// its earlier amounts.
void TCprArquivos::RecPagAfterCancel(TDataSet*) {
  RecPag.Esquece();
  ultima_ = UltimaGravacao();
  LimparAntes();
  if (tela_) tela_->EscreveStatus(0, QString());
}

// Typing a lot can extend to the whole filtered list, when the screen's option is ticked and the
// user agrees. Any answer but "SIM" leaves the change on the row being edited.
void TCprArquivos::RecPagLotecontaChange(TField* Campo) {
  if (!tela_ || !tela_->SemLoteMarcado()) return;
  const QString lote = Campo->AsString();
  const QString resposta =
      MostraMensagem(sessao_.Apelido() + QStringLiteral(" deseja alterar todos os lotes ") +
                         QStringLiteral("em todos os registros filtrados para [") + lote + QStringLiteral("]?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0);
  if (resposta != u"SIM") return;
  // The rows of the list: its kind, its joins and its conditions.
  const PedidoLista p = estado_.Pedido(estado_.OrdemLista);
  // The request's own parameters come along because its conditions are reused in the update; the
  // added ones begin with "cpr" to stay apart from them.
  ParametrosSql parametros = p.Parametros;
  parametros.append({QStringLiteral("cprLote"), lote});
  parametros.append({QStringLiteral("cprAgora"), DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora)});
  parametros.append({QStringLiteral("cprUsuario"), sessao_.Apelido()});
  ExecutaSqlLancamento(QStringLiteral("update recpag set loteconta=:cprLote,datahoraatualizado=:cprAgora,"
                                      "operador=:cprUsuario where ") +
                           CondicaoDasLinhas(p),
                       parametros, sessao_.Rede);
  // Unticked before the list is touched again, so a later change of lot does not ask the same
  // question until the user ticks it anew.
  tela_->DesmarcaSemLote();
  // The statement has already written the lot to the rows. The pending edit is dropped before the
  // reopening, and whatever else was typed in that row goes with it.
  if (RecPag.State() == dsEdit || RecPag.State() == dsInsert) RecPag.Cancel();
  Reabre();
}

void TCprArquivos::MarcaVazia(TDataSet*) {
  // Reading a single mark is enough to know whether there are any. It runs after each opening of
  // the list.
  estado_.MarcasVazias =
      PegaValorSql(QStringLiteral("select marca from ") + sessao_.TabelaMaquina(QStringLiteral("marca")) +
                       QStringLiteral(" limit 0,1"),
                   sessao_.Tmp)
          .isEmpty();
}

// The printed list's version of the calculated fields: it uses the session's fine and interest,
// without the customer's own terms, so its corrected value can differ from the one on the filtered
// screen. A missing amount column counts as 0.
void TCprArquivos::RecPagTpCalcFields(TDataSet* d) {
  const TField* vencimento = d->FindField(QStringLiteral("DATAVENCIMENTO"));
  const double previsto = d->FindField(QStringLiteral("VALORPREVISTO")) ? d->FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat() : 0;
  const QDate v = dataCampoCpr(vencimento);
  // Positive when late, negative when not yet due: due on the 1st and today the 11th gives 10, due
  // on the 15th gives -4. Without a valid due date it is 0.
  const int dias = v.isValid() && hoje_.isValid() ? static_cast<int>(v.daysTo(hoje_)) : 0;
  d->FieldByName(QStringLiteral("diasatraso"))->SetAsInteger(dias);
  d->FieldByName(QStringLiteral("corrigido"))
      ->SetAsFloat(double(CorrigidoImpresso(Currency(previsto), dias, sessao_.MultaAtraso, sessao_.JurosMora)));
}

// Returns why a centre or plan cannot be used, or empty text when it can. The register row must be
// of the entry's side, R for income or D for expense, or A, which serves both: a centre marked R
// is refused for a payment. A failed query refuses too. The text has no ending, since callers add
// their own.
QString RecusaCentroForaDaLista(TZConnection* Rede, bool Plano, const QString& Descricao, bool Receita, bool Trava) {
  // Blank passes: whether the field is mandatory is for the caller to decide, as ConfereBaixaUnica
  // does.
  if (Descricao.trimmed().isEmpty()) return {};
  TZQuery q(Rede);
  if (AbreConsultaParametros(&q, Rede,
                             QStringLiteral("select 1 from ") + (Plano ? QStringLiteral("ccustos") : QStringLiteral("ccustop")) +
                                 QStringLiteral(" where descricao=:descricao and (TipoX=:lado or TipoX='A') limit 1") +
                                 (Trava ? QStringLiteral(" lock in share mode") : QString()),
                             {{QStringLiteral("descricao"), Descricao},
                              {QStringLiteral("lado"), Receita ? QStringLiteral("R") : QStringLiteral("D")}}) &&
      !q.IsEmpty())
    return {};
  return (Plano ? QStringLiteral("Plano de Contas [") : QStringLiteral("Centro de Resultado [")) + Descricao +
         QStringLiteral("] não está cadastrado para ") + (Receita ? QStringLiteral("receitas") : QStringLiteral("despesas"));
}

// The locked check for use inside a posting: the shared lock holds the register rows until the
// transaction ends, so nobody can delete or change them in between. It only returns the reason;
// the caller must throw it for the posting to be undone.
QString CentroSumidoNoLancamento(TZConnection* Rede, bool Receita, const QString& Principal, const QString& Secundario) {
  // The centre is checked before the plan, and the first refusal is the one returned.
  for (const bool plano : {false, true})
    if (const QString r = RecusaCentroForaDaLista(Rede, plano, plano ? Secundario : Principal, Receita, true);
        !r.isEmpty())
      return r + QStringLiteral(" (excluído ou alterado em outra estação): nada foi gravado !!!");
  return {};
}

// Tells whether a register still holds Valor, locking the row it finds until the transaction ends.
// Sql must be a select with a :valor placeholder and no limit of its own, because the limit and
// the lock are appended to it. A failed query answers false, the same as a missing row.
bool CadastroNoLancamento(TZConnection* Rede, const QString& Sql, const QString& Valor) {
  TZQuery q(Rede);
  return AbreConsultaParametros(&q, Rede, Sql + QStringLiteral(" limit 1 lock in share mode"),
                                {{QStringLiteral("valor"), Valor}}) &&
         !q.IsEmpty();
}
