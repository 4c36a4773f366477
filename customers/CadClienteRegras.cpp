/*
 * Holds the rules of the customer register from a new row's defaults to its deletion, and builds
 * the statements that filter and list it. A save goes through ChecaClienteAntesGravar, which
 * answers with a notice and the field to focus, and then through GravaCliente, which writes in one
 * posting and repeats under lock the checks another workstation could have upset. Other tables
 * refer to a customer by trade name, so a rename carries an ordered list of updates with it and a
 * deletion looks for uses of the name. Contacts are fixed up against the customer's stored name in
 * the same way.
 */
#include "customers/CadClienteRegras.h"

#include <QRegularExpression>
#include <exception>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_ClientePotencial.h"
#include "common/UntFuncoesGenericas_Clona.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "products/AutorDaSessao.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// A column the dataset lacks reads as blank, so the checks below cannot tell a missing column from
// an empty one.
QString textoCliente(TDataSet* C, const char* Nome) {
  TField* f = C->FindField(QString::fromLatin1(Nome));
  return f ? f->AsString() : QString();
}

// A missing column gives 0, which the checks of tabelapreco and precohora take as not filled in.
double numeroCliente(TDataSet* C, const char* Nome) {
  TField* f = C->FindField(QString::fromLatin1(Nome));
  return f ? f->AsFloat() : 0;
}

// A column the dataset lacks is passed over without an error, so defaults can be set on a table
// that does not have it.
void defineCliente(TDataSet* C, const char* Nome, const QVariant& Valor) {
  if (TField* f = C->FindField(QString::fromLatin1(Nome))) f->SetValue(Valor);
}

// The user's name is put directly before the text, which is why the texts passed here begin with a
// comma or a space. Pagina and Foco say which page to open and which control or grid column to
// focus.
AvisoCliente avisoCliente(const SessaoPrograma& Sessao, const QString& Texto, const QString& Pagina, const QString& Foco,
                          const QString& Tipo = QStringLiteral("OK")) {
  AvisoCliente a;
  a.Texto = Sessao.Apelido() + Texto;
  a.Pagina = Pagina;
  a.Foco = Foco;
  a.Tipo = Tipo;
  return a;
}

QString paginaCliente(const char* p) { return QString::fromUtf8(p); }

// A refusal that shows nothing more, for when the user has just answered a question or another
// routine has shown its own notice. It still carries the page and the field to return to.
AvisoCliente recusaSilenciosa(const QString& Pagina, const QString& Foco) {
  AvisoCliente a;
  a.Pagina = Pagina;
  a.Foco = Foco;
  a.Silenciosa = true;
  return a;
}

// The first row's first column of a statement with bound values; empty when none.
QStringList linhaCliente(TZConnection* Rede, const QString& Sql, const QList<QPair<QString, QVariant>>& Valores) {
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Valores) {
    TParam* p = q.ParamByName(nome);
    // Integers are bound as numbers and the rest as text, so a recno is compared as a number
    // whether it arrives as int or qint64.
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
      p->SetAsLargeInt(valor.toLongLong());
    else
      p->SetAsString(valor.toString());
  }
  QStringList r;
  // A statement that does not open gives the same empty list as one that finds no row; callers
  // read both as nothing found.
  if (!AbreConsulta(&q, Rede, q.expandedSQL()) || q.IsEmpty()) return r;
  // The columns of the first row come back in the order of the select. Most callers take value(0),
  // which is an empty text when there was no row, while the company lookup of a new customer uses
  // three.
  for (int i = 0; i < q.FieldCount(); ++i) r << q.Fields(i)->AsString();
  return r;
}

// A row not stored yet gives 0, and a condition such as recno<>0 then leaves no stored customer
// out.
qint64 recnoCliente(TDataSet* C) {
  TField* f = C->FindField(QStringLiteral("recno"));
  return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

const QString kSufixoObrigatorio =
    QStringLiteral("você pode definir na configuração se este campo deve ser Obrigatório !!!");

// True when the table holds no row of this kind: it exists and is empty, or it
// (or the column) is missing, so there is nothing to rename or to protect.
bool tabelaVaziaCliente(TZConnection* Rede, const QString& Tabela, const QString& Campo) {
  TZQuery q(Rede);
  if (!VerificaTabela(Rede, Tabela, Campo)) return true;
  // A select that fails counts as not empty, so the notice is kept or the group of tables is still
  // processed. The table and column names are joined into the text because names cannot be bound;
  // they have to come from literals in the code.
  return AbreConsulta(&q, Rede, QStringLiteral("select ") + Campo + QStringLiteral(" from ") + Tabela +
                                    QStringLiteral(" limit 0,1")) &&
         q.IsEmpty();
}

}  // namespace

// ---------------------------------------------------------------------------

void PreencheNovoCliente(TDataSet* C, const ContextoNovoCliente& x, TZConnection* Rede) {
  // Drawn from the register's counter: two workstations never begin two
  // customers with one number.
  defineCliente(C, "id_cliente", ProximoCodigo(Rede, QStringLiteral("cliente"), QStringLiteral("id_cliente")));
  defineCliente(C, "tipocli", QStringLiteral("BOM"));
  defineCliente(C, "ativo", QStringLiteral("S"));
  // With this default a new customer is taken as paying ICMS, and ChecaClienteAntesGravar then
  // asks for the state registration until the mark is removed.
  defineCliente(C, "contribuinte", QStringLiteral("T"));
  // The shop's customers mostly live where the shop is.
  // The workstation's company, else (a workstation whose company the database
  // does not hold, such as one that came with a restored database) the first
  // company registered: the database says where the shop is.
  const QString sqlEmpresa =
      QStringLiteral("select e.cidade,e.siglaestado,coalesce(s.descricao,'') from empresa e left join estado s on "
                     "s.codigo=e.siglaestado ");
  // The three columns are read by position below: 0 the city, 1 the state's code, 2 the state's
  // name, blank when the code is not in estado.
  QStringList empresa = linhaCliente(Rede, sqlEmpresa + QStringLiteral("where e.descricao=:e limit 0,1"),
                                     {{QStringLiteral("e"), x.Empresa}});
  // The second reading skips companies without a city, since a row that cannot give the city would
  // be no help as a default.
  if (empresa.isEmpty())
    empresa = linhaCliente(Rede, sqlEmpresa + QStringLiteral("where trim(coalesce(e.cidade,''))<>'' order by e.recno limit 0,1"), {});
  const QString cidade = empresa.value(0).trimmed(), estado = empresa.value(2).trimmed();
  defineCliente(C, "estado", estado.isEmpty() ? x.EstadoEmpresa : estado);
  // The code is written only when the state's name was found, so estado and uf come from the same
  // company. When estado falls back to x.EstadoEmpresa, uf is left untouched.
  if (!estado.isEmpty()) defineCliente(C, "uf", empresa.value(1).trimmed());
  // Three sources in order: the city of the company row, then the one in the context, then
  // Salvador. A company row with a blank city therefore still leaves the field filled.
  defineCliente(C, "cidade",
                !cidade.isEmpty() ? cidade : x.CidadeEmpresa.isEmpty() ? QStringLiteral("Salvador") : x.CidadeEmpresa);
  defineCliente(C, "empresa", x.Empresa);
  // The date comes from the database server, so a workstation with a wrong clock does not misdate
  // the customer.
  if (TField* f = C->FindField(QStringLiteral("clientedesde"))) f->SetAsDateTime(AgoraServidor(Rede).Data);
  defineCliente(C, "pais", x.Pais.isEmpty() ? QStringLiteral("BRASIL") : x.Pais);
  defineCliente(C, "limitecredito", x.LimiteInicial);
  // Just a proposal: the number may be taken by the time of the save, and ChecaClienteAntesGravar
  // then draws another if the settings allow it.
  if (x.SugereCodigo) defineCliente(C, "codigo", ProximoCodigoDoCadastro(Rede, QStringLiteral("cliente")));
}

// A code made of digits is padded to ten places, so "123" becomes "0000000123" and codes sort and
// compare as text. Other codes go through MaiusculoSemAspas, and a blank stays blank.
QString CodigoClienteDigitado(const QString& Texto) {
  if (Texto.trimmed().isEmpty()) return QString();
  static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
  const QString t = Texto.trimmed();
  // Eighteen digits always fit a 64-bit integer, while nineteen may not. A longer run of digits is
  // therefore kept as text and not converted.
  if (!soDigitos.match(t).hasMatch() || t.size() > 18) return MaiusculoSemAspas(Texto);
  return CompletaZeros(t.toLongLong(), 10);
}

NumeroDigitado LimiteCreditoDigitado(const QString& Texto) {
  // A cleared box is a valid answer and not a typing error, so it does not go through
  // LeNumeroDigitado.
  if (Texto.trimmed().isEmpty()) {
    NumeroDigitado zero;
    zero.Valido = true;
    return zero;
  }
  return LeNumeroDigitado(Texto);
}

// ---------------------------------------------------------------------------

namespace {

// The refusal of a repeated document, before the save and inside it.
QString documentoRepetido(const QString& Rotulo, const QString& Numero, const QString& Outro) {
  // The text starts with the label and has no leading comma: the checks before the save add ", "
  // after the user's name, and the posting throws it as it stands.
  return Rotulo + QStringLiteral(" de Número [ ") + Numero + QStringLiteral(" ] já existe para o Cliente [ ") + Outro +
         QStringLiteral(" ] impossível duplicar !!!");
}

// The part the CPF and the CNPJ checks share: the country, the check digits and
// the trade name of another customer holding the same number. Empty Outro and an
// empty notice: nothing more to check.
struct DocumentoCliente {
  // The number as the field holds it, punctuation included, for the notices. The comparison with
  // other customers uses its digits alone.
  QString Numero;
  // Trade name of another customer with the same number; empty when there is none.
  QString Outro;
  AvisoCliente Aviso;
};
// The caller gives the column, the routine that checks its digits and the text for a wrong one.
// What to do about a repeated number is left to the caller, because the CPF and the CNPJ have
// separate settings and questions.
DocumentoCliente documentoCliente(const SessaoPrograma& Sessao, TDataSet* C, const char* Coluna, bool (*Valida)(const QString&),
                                  const QString& TextoDigito, const QString& Foco, const QString& Pais,
                                  TZConnection* Rede) {
  DocumentoCliente d;
  d.Numero = textoCliente(C, Coluna);
  // A number that is blank or worth zero is not checked here; whether it may be missing is decided
  // in ChecaClienteAntesGravar. Outside Brazil neither the check digits nor repetition are looked
  // at.
  if (InteiroDoTexto(SoNumeros(d.Numero)).value_or(0) <= 0 || Pais != QLatin1String("BRASIL")) return d;
  // A wrong digit ends the check before the database is asked, so Outro stays empty whenever Aviso
  // is filled.
  if (!Valida(d.Numero)) {
    d.Aviso = avisoCliente(Sessao, TextoDigito, paginaCliente(kPaginaComplemento), Foco);
    return d;
  }
  // The column is reduced to digits inside the statement, so 123.456.789-09 typed now meets a row
  // stored as 12345678909. The customer's own row is left out by its recno.
  d.Outro = linhaCliente(Rede,
                         QStringLiteral("select fantasia from cliente where %1=:n and recno<>:r limit 0,1")
                             .arg(DigitosDoDocumentoSql(QString::fromLatin1(Coluna))),
                         {{QStringLiteral("n"), SoNumeros(d.Numero)}, {QStringLiteral("r"), recnoCliente(C)}})
                .value(0);
  return d;
}

}  // namespace

// Returns an empty notice when the CPF may stay. A repeated number is refused outright or put to
// the user, according to clientepermitecpfigual.
AvisoCliente ChecaCpfCliente(const SessaoPrograma& Sessao, TDataSet* C, const QString& Pais, const PerguntaCliente& Pergunta, TZConnection* Rede) {
  const QString foco = QStringLiteral("NumeroCpf");
  const QString pagina = paginaCliente(kPaginaComplemento);
  const DocumentoCliente d =
      documentoCliente(Sessao, C, "cpf", ValidaCpf, QStringLiteral(", dígito Verificador do CPF Incorreto. Verifique !!!"), foco,
                       Pais, Rede);
  // Covers two endings: a wrong digit, whose notice is returned, and no other holder, where the
  // notice is still empty and the CPF is accepted.
  if (!d.Aviso.vazio() || d.Outro.isEmpty()) return d.Aviso;
  const QString base =
      QStringLiteral(", CPF de Número [ ") + d.Numero + QStringLiteral(" ] já existe para o Cliente [ ") + d.Outro;
  if (!clientepermitecpfigual)
    return avisoCliente(Sessao, QStringLiteral(", ") + documentoRepetido(QStringLiteral("CPF"), d.Numero, d.Outro), pagina, foco,
                        QStringLiteral("ERRO"));
  AvisoCliente q = avisoCliente(Sessao, base + QStringLiteral(" ] confirma ?"), pagina, foco, QStringLiteral("?"));
  q.Titulo = QStringLiteral("Responda-me");
  // Only the answer SIM accepts the repeated CPF. Another answer, or no question routine at all,
  // goes to the silent refusal.
  if (Pergunta && Pergunta(q) == QLatin1String("SIM")) return {};
  return recusaSilenciosa(pagina, foco);
}

// Works like ChecaCpfCliente over the cgc column, with clientepermitecnpjigual as the setting. It
// differs at the question: an accepted repetition is written to the log under the user's name.
AvisoCliente ChecaCnpjCliente(const SessaoPrograma& Sessao, TDataSet* C, const QString& Pais, const PerguntaCliente& Pergunta, TZConnection* Rede) {
  const QString foco = QStringLiteral("NumeroCgc");
  const QString pagina = paginaCliente(kPaginaComplemento);
  const DocumentoCliente d =
      documentoCliente(Sessao, C, "cgc", ValidaCnpj, QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!"),
                       foco, Pais, Rede);
  if (!d.Aviso.vazio() || d.Outro.isEmpty()) return d.Aviso;
  if (!clientepermitecnpjigual)
    return avisoCliente(Sessao, QStringLiteral(", ") + documentoRepetido(QStringLiteral("CNPJ"), d.Numero, d.Outro), pagina,
                        foco, QStringLiteral("ERRO"));
  const AvisoCliente q = avisoCliente(Sessao, QStringLiteral(", CNPJ de Número [ ") + d.Numero +
                                          QStringLiteral(" ]  já existe para o Cliente [") + d.Outro +
                                          QStringLiteral(" ] Gostria de criar mesmo assim ?"),
                                      pagina, foco, QStringLiteral("?"));
  // Here the answer NAO is what refuses; another answer, or no question routine, goes on to the
  // log entry and accepts the number. The test is the reverse of the one used for the CPF.
  if (Pergunta && Pergunta(q) == QLatin1String("NAO")) return recusaSilenciosa(pagina, foco);
  GravaLog(AutorDaSessao(Sessao), QStringLiteral("Duplicidade Cadastro"), QStringLiteral("O usuário ") + Sessao.Apelido() +
                                                       QStringLiteral(" confirmou a duplicidade do CNPJ[") + d.Numero +
                                                       QStringLiteral("] "));
  return {};
}

// A blank clears the due day and is accepted. "31" passes, while "0", "32" and "5a" are refused,
// the last because toInt reports a failure.
AvisoCliente ChecaVencimentoCliente(const SessaoPrograma& Sessao, const QString& Texto) {
  if (Texto.trimmed().isEmpty()) return {};
  bool ok = false;
  const int dia = Texto.trimmed().toInt(&ok);
  if (ok && dia >= 1 && dia <= 31) return {};
  return avisoCliente(Sessao, QStringLiteral(", dia do vencimento não pode ser menor ou igual a Zero e não pode ser maior que "
                                     "31, coloque branco se quizer anular o campo !!!"),
                      paginaCliente(kPaginaCondicoes), QStringLiteral("EdVencimento"), QStringLiteral("ERRO"));
}

// ---------------------------------------------------------------------------

AvisoCliente ChecaClienteAntesGravar(const SessaoPrograma& Sessao, TDataSet* C, const ContextoGravacaoCliente& x, const PerguntaCliente& Pergunta,
                                     TZConnection* Rede) {
  // Reads the field afresh at each call, so a value that defineCliente changes further down is
  // seen by the checks that follow it.
  auto v = [C](const char* n) { return textoCliente(C, n); };
  const QString complemento = paginaCliente(kPaginaComplemento);
  const QString endereco = paginaCliente(kPaginaEndereco);
  const QString condicoes = paginaCliente(kPaginaCondicoes);
  const QString brisvel = paginaCliente(kPaginaBrisvel);
  // A new customer has no row to leave out, and -1 matches no stored recno, so recno<>-1 compares
  // against the whole table. An edit leaves its own row out and does not collide with itself.
  const qint64 recno = x.Inserindo ? -1 : recnoCliente(C);

  // The order of the checks is the order in which the user meets the refusals, because the first
  // failure returns. Fields are also filled in along the way, so a refused customer can already
  // carry some of those values.
  if (v("empresa").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(",Empresa não Pode Ficar em branco !!!"), {}, QStringLiteral("grade:empresa"));
  if (v("ativo") != QLatin1String("S") && v("ativo") != QLatin1String("N"))
    return avisoCliente(Sessao, QStringLiteral(", ativo só pode ser S=sim ou N=não !!!"), {}, QStringLiteral("grade:ativo"));
  // The list comes from the caller: a company outside it is refused here even if its row exists in
  // the database.
  if (!x.EmpresasVisiveis.contains(v("empresa")))
    return avisoCliente(Sessao, QStringLiteral(", Empresa [") + v("empresa") +
                            QStringLiteral("] não Cadastrada na Tabela de Empresas. Verifique !!!"),
                        {}, QStringLiteral("grade:empresa"));
  // The number is drawn during the checks, not in the save. It stays in the dataset if a later
  // check refuses, so the next attempt finds the field filled and draws no second one.
  if (v("codigoparticipante").isEmpty())
    defineCliente(C, "codigoparticipante", QString::number(ProximoCodigoParticipante(Sessao.Rede)));
  // The special characters are refused here as values, before any statement:
  // their notice first, then the refusal naming the field.
  if (ValidaCaracteresEspeciais(Sessao.Apelido(), v("nome")))
    return avisoCliente(Sessao, QStringLiteral(", não é permitido apóstrofo na razão social !!!"), {},
                        QStringLiteral("grade:nome"));
  if (ValidaCaracteresEspeciais(Sessao.Apelido(), v("fantasia")))
    return avisoCliente(Sessao, QStringLiteral(", não é permitido Apóstrofo no nome fantasia do cliente."), {},
                        QStringLiteral("grade:fantasia"));
  // This early look lets the screen focus the name with a clear notice. It holds no lock, so
  // fantasiaUnica asks again inside the posting.
  if (!linhaCliente(Rede, QStringLiteral("select recno from cliente where fantasia=:f and recno<>:r limit 0,1"),
                    {{QStringLiteral("f"), v("fantasia")}, {QStringLiteral("r"), recno}})
           .isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", Existe cliente com esse nome fantasia !!!"), {},
                        QStringLiteral("grade:fantasia"));
  // The notice uses the caption the register gives this field, so the user sees the same name as
  // on the screen.
  if (v("nome").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", ") + x.RotuloRazao + QStringLiteral(" do cliente não pode ficar em branco. Verifique."),
                        {}, QStringLiteral("grade:nome"));
  if (v("fantasia").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", nome fantasia do cliente não pode ficar em branco. Verifique !!!"), {},
                        QStringLiteral("grade:fantasia"));
  // Whatever the field held, a customer that gets this far is saved with 0.
  defineCliente(C, "tiposoftware", 0);
  // This page has its own mobile and payment controls, so these rules are tested early and focus
  // them. Without the page, the same two fields are required further down, with the focus on the
  // general pages.
  if (x.PaginaBrisvel) {
    if (v("celular").isEmpty() && clientecelularobriga)
      return avisoCliente(Sessao, QStringLiteral(", Celular não pode ficar em Branco, definido na configuração."), brisvel,
                          QStringLiteral("DbBrisvelCelular"));
    if (clienteformapagobriga && v("formapagamento").isEmpty())
      return avisoCliente(Sessao, QStringLiteral(", foi definido na configuração que é obrigatório preencher a forma de "
                                         "pagamento !!!"),
                          brisvel, QStringLiteral("CbFormaPagBrisvel"), QStringLiteral("ERRO"));
    // The list holds the forms allowed for sales. A blank passes here, since whether the field may
    // be blank is the setting tested just above.
    if (!v("formapagamento").isEmpty() && !x.FormasPagamentoVenda.contains(v("formapagamento")))
      return avisoCliente(Sessao, QStringLiteral(", forma de pagamento não autorizada para uso comercial, definido em tabela "
                                         "de forma de pagamento !!!"),
                          brisvel, QStringLiteral("CbFormaPagBrisvel"), QStringLiteral("ERRO"));
  }
  // The country is required right after the address fields' page opens, before
  // the documents that depend on it.
  if (ClientePaisObriga && v("pais").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", país não pode ficar em branco, você pode definir na configuração se este "
                                       "campo deve ser obrigatório !!!"),
                        endereco, QStringLiteral("DbPais"));
  // True when neither document has a number worth more than zero; punctuation or zeros alone count
  // as blank. One filled document is enough to make it false.
  const bool semDocumento =
      InteiroDoTexto(SoNumeros(v("cpf"))).value_or(0) == 0 && InteiroDoTexto(SoNumeros(v("cgc"))).value_or(0) == 0;
  // Both the configured country and the customer's own must be Brazil. With just ClienteCnpjObriga
  // on, a customer who gives a CPF and no CNPJ still passes, because semDocumento is already
  // false.
  if (x.PaisConfigurado == QLatin1String("BRASIL") && v("pais") == QLatin1String("BRASIL") && semDocumento) {
    if (ClienteCpfObriga)
      return avisoCliente(Sessao, QStringLiteral(", CPF não pode ficar em branco, ") + kSufixoObrigatorio, complemento,
                          QStringLiteral("NumeroCpf"));
    if (ClienteCnpjObriga)
      return avisoCliente(Sessao, QStringLiteral(", CNPJ não pode ficar em Branco, ") + kSufixoObrigatorio, complemento,
                          QStringLiteral("NumeroCgc"));
  }
  // One row for each required field: its column, whether the settings require it, the notice, and
  // the page and control to focus.
  struct Obrigatorio {
    const char* campo;
    bool ligado;
    const char* texto;
    const char* pagina;
    const char* foco;
  };
  const QString fim = kSufixoObrigatorio;
  // Goes down the list and returns the notice of the first required field that is blank, spaces
  // included. An empty notice means the list is satisfied. The order of the rows is therefore the
  // order of the refusals, and the rules between two lists keep their place in it.
  auto obriga = [&](std::initializer_list<Obrigatorio> lista) -> AvisoCliente {
    for (const auto& o : lista)
      if (o.ligado && v(o.campo).trimmed().isEmpty())
        return avisoCliente(Sessao, QString::fromUtf8(o.texto), QString::fromUtf8(o.pagina), QString::fromLatin1(o.foco));
    return {};
  };
  AvisoCliente a = obriga({
      {"endereco", ClienteEnderecoObriga, ", Endereço não pode ficar em branco, você pode definir na configuração se este campo deve ser Obrigatório !!!", kPaginaEndereco, "DbEndereco"},
      {"codigo", clientecodigoobriga, ", Código não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!", kPaginaComplemento, "DbCodigo"},
      {"bairro", ClienteBairroObriga, ", Bairro não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!", kPaginaEndereco, "DbBairro"},
      {"vendedor", clientevendedorobriga, ", Vendedor não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!", kPaginaComplemento, "DbVendedor"},
  });
  if (!a.vazio()) return a;
  // Pairs with the default "T" of a new customer: the user either fills in the registration or
  // removes the mark, as the notice explains.
  if (v("contribuinte") == QLatin1String("T") && v("inscricaoestadual").trimmed().isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", cliente contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso "
                                       "não seja um contribuinte, vá na aba \"condições comerciais\" e desmarque a "
                                       "opção \"Contribuinte que paga ICMS\"."),
                        complemento, QStringLiteral("DbInscricaoEstadual"));
  a = obriga({
      {"cidade", clientecidadeobriga, ", Cidade não pode ficar em Branco, você pode definir na configuração se este campo deve ser obrigatório !!!", kPaginaEndereco, "DbCidade"},
      {"estado", clienteestadoobriga, ", Estado não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!", kPaginaEndereco, "DbEstado"},
      {"indicacao", clienteindicacaoobriga, ", Indicação não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!", kPaginaCondicoes, "CbIndicador"},
      {"ciente", clienteorigemindicacaoobriga, ", Origem de Indicação não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!", kPaginaComplemento, "DbMidiaIndicacao"},
  });
  if (!a.vazio()) return a;
  if (clienteatividadeobriga && v("atividade").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", Atividade não pode ficar em Branco, ") + fim, {},
                        QStringLiteral("grade:atividade"));
  // Zero or blank means that the customer has no price table of her own, so just a positive number
  // has to exist in estoquepreco.
  if (numeroCliente(C, "tabelapreco") > 0 &&
      linhaCliente(Rede, QStringLiteral("select recno from estoquepreco where tabelacodigo=:t limit 0,1"),
                   {{QStringLiteral("t"), v("tabelapreco")}})
          .isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", código de tabela de preço de estoque não encontrada !!!"), condicoes,
                        QStringLiteral("CbTabelaPreco"));
  // The state and municipal registrations and the commercial phone are asked of companies alone. A
  // customer without a CNPJ is not stopped by those three settings.
  const bool comCnpj = !v("cgc").trimmed().isEmpty();
  a = obriga({
      {"cep", clientecepobriga, ", CEP não pode ficar em Branco.", kPaginaEndereco, "DbCep"},
      {"inscricaoestadual", clienteinscricaoestadualobriga && comCnpj, ", Inscrição Estadual não pode ficar em Branco.", kPaginaComplemento, "DbInscricaoEstadual"},
      {"inscricaomunicipal", clienteinscricaomunicipalobriga && comCnpj, ", Inscrição Municipal não pode ficar em Branco.", kPaginaComplemento, "DbInscricaoMunicipal"},
      {"foneresidencial", clientetelefoneresidencialobriga, ", Telefone Residêncial não pode ficar em Branco.", kPaginaComplemento, "DbFoneResidencial"},
      {"fonecomercial", clientetelefonecomercialobriga && comCnpj, ", Telefone Comercial não pode ficar em Branco.", kPaginaComplemento, "DbFoneComercial"},
      {"celular", clientecelularobriga, ", Celular não pode ficar em Branco, definido na configuração.", kPaginaComplemento, "DbCelular1"},
      {"whatsapp", clientewhatsappobriga, ", WhatsApp não pode ficar em Branco, definido na configuração.", kPaginaRedes, "DbWhatsApp"},
      {"celularcob", clientecelularcobrancaobriga, ", celular cobrança não pode ficar em Branco, definido na configuração.", kPaginaCobranca, "DbCobrancaCelular"},
  });
  if (!a.vazio()) return a;
  // ValidaEmail shows its own notice.
  if (!ValidaEmail(Sessao.Apelido(), v("email1"), clienteemailcobrancalobriga))
    return recusaSilenciosa(paginaCliente(kPaginaCobranca), QStringLiteral("DbEmailCobranca"));
  // Stands between the two e-mail checks so that the refusals on the billing page come before the
  // one for the main e-mail.
  a = obriga({{"fonecobranca", clientetelefonecobrancaobriga, ", Telefone de cobrança não pode ficar em Branco, definido na configuração.", kPaginaCobranca, "DbFoneCob"}});
  if (!a.vazio()) return a;
  if (!ValidaEmail(Sessao.Apelido(), v("email"), clienteemailobriga))
    return recusaSilenciosa(endereco, QStringLiteral("DbEmailPrincipal"));
  // A reminder and not a rule: only SIM sends the user back to the field, and another answer lets
  // the save go on with the e-mail blank.
  if (v("email").isEmpty() && clientealertaemail) {
    AvisoCliente q = avisoCliente(Sessao, QStringLiteral(", O email está em branco, precisamos dessa informação, gostaria de "
                                                 "preencher ?"),
                                  endereco, QStringLiteral("DbEmailPrincipal"), QStringLiteral("?"));
    q.Titulo = QStringLiteral("Responda-me");
    if (Pergunta && Pergunta(q) == QLatin1String("SIM")) return recusaSilenciosa(endereco, QStringLiteral("DbEmailPrincipal"));
  }
  // Two blank e-mails are not a repetition, so the search runs just for a filled one, and not when
  // clienteemailigual permits sharing. documentosUnicos repeats this rule in the posting.
  if (!v("email").isEmpty() && !clienteemailigual) {
    const QStringList outro =
        linhaCliente(Rede, QStringLiteral("select fantasia from cliente where email=:e and recno<>:r limit 0,1"),
                     {{QStringLiteral("e"), v("email")}, {QStringLiteral("r"), recno}});
    if (!outro.isEmpty())
      return avisoCliente(Sessao, QStringLiteral(", ") + EmailRepetidoCliente(outro.value(0)), endereco,
                          QStringLiteral("DbEmailPrincipal"));
  }
  // The length is tested as well because contains looks for a piece of text: "12" is found inside
  // "01234" and would pass without it.
  if (!v("preco").isEmpty() && (v("preco").size() != 1 || !QStringLiteral("01234").contains(v("preco"))))
    return avisoCliente(Sessao, QStringLiteral(", Tipo de Preço do Cliente só pode ser (0,1,2,3 ou 4) !!!"), condicoes,
                        QStringLiteral("CbPreco"));
  // Type 0 is accepted as typed but stored as blank, so code that reads the row meets just 1 to 4
  // or an empty text from here.
  if (v("preco") == QLatin1String("0")) defineCliente(C, "preco", QString());
  // The activity is stored by its name, so the name must exist in atividad. referenciasDoCliente
  // reads it again in the posting.
  if (!v("atividade").isEmpty() &&
      linhaCliente(Rede, QStringLiteral("select recno from atividad where atividade=:a limit 0,1"),
                   {{QStringLiteral("a"), v("atividade")}})
          .isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", Atividade não Cadastrado na Tabela de Atividade."), {},
                        QStringLiteral("grade:atividade"));
  if (clienteconvenioobriga && v("planosaude").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", o Plano de Saúde deve ser Preenchido. Verifique !!!, ") + fim,
                        paginaCliente(kPaginaClinica), QStringLiteral("CbPlanoSaude"));
  if (clientedoutorobriga && v("dentista").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", o Dentista / Médico deve ser Preenchido. Verifique !!!, ") + fim,
                        paginaCliente(kPaginaClinica), QStringLiteral("CbDentista"));
  if (!v("codigo").trimmed().isEmpty()) {
    // Kept as a function because the question is asked twice, the second time with the newly drawn
    // code.
    auto donoCodigo = [&]() {
      return linhaCliente(Rede, QStringLiteral("select fantasia from cliente where codigo=:c and recno<>:r limit 0,1"),
                          {{QStringLiteral("c"), v("codigo")}, {QStringLiteral("r"), recno}});
    };
    QStringList dono = donoCodigo();
    // With suggestions on, a code taken meanwhile is replaced by the next one without asking. The
    // new code is tested once; if it is also taken, the refusal names its owner.
    if (!dono.isEmpty() && SugiraCodigoCliente) {
      defineCliente(C, "codigo", ProximoCodigoDoCadastro(Sessao.Rede, QStringLiteral("cliente")));
      dono = donoCodigo();
    }
    if (!dono.isEmpty())
      return avisoCliente(Sessao, QStringLiteral(", código já Cadastrado no cliente [") + dono.value(0) + QStringLiteral("] !!!"),
                          complemento, QStringLiteral("DbCodigo"), QStringLiteral("ERRO"));
  }
  // A value of zero counts as not filled in, as does a missing column.
  if (clientehoratecnicaobriga && numeroCliente(C, "precohora") == 0)
    return avisoCliente(Sessao, QStringLiteral(", foi definido na configuração que é obrigatório preencher o valor da hora "
                                       "técnica !!!"),
                        condicoes, QStringLiteral("DbHoraTecnica"), QStringLiteral("ERRO"));
  if (clienteformapagobriga && v("formapagamento").isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", foi definido na configuração que é obrigatório preencher a forma de "
                                       "pagamento !!!"),
                        condicoes, QStringLiteral("DbFormaPagamento"), QStringLiteral("ERRO"));
  // The caller may supply no routine, and the form is then not tested here. A refusal has no text
  // of its own; the form is looked up by name together with the customer's company.
  if (!v("formapagamento").isEmpty() && x.FormaPagamentoValida && !x.FormaPagamentoValida(v("formapagamento"), v("empresa")))
    return recusaSilenciosa(condicoes, QStringLiteral("DbFormaPagamento"));
  // Stamped with the server's date and time, near the end of the checks, so most refusals leave
  // the previous stamp in place.
  if (TField* f = C->FindField(QStringLiteral("atualizado"))) f->SetAsDateTime(AgoraServidor(Rede).DataHora);
  // The birthday is kept a second time as day/month text, which is the column CondicaoAniversario
  // searches. A null date, or one of value 1 or less, leaves aniversario as it was.
  if (TField* f = C->FindField(QStringLiteral("nascimento")); f && !f->IsNull() && f->AsDateTime() > 1)
    defineCliente(C, "aniversario", QString(DiaTexto(f->AsDateTime()) + u'/' + MesTexto(f->AsDateTime())));
  // The head office is another customer named by trade name, so it is looked for in cliente
  // itself.
  if (!v("matriz").isEmpty() &&
      linhaCliente(Rede, QStringLiteral("select recno from cliente where fantasia=:m limit 0,1"),
                   {{QStringLiteral("m"), v("matriz")}})
          .isEmpty())
    return avisoCliente(Sessao, QStringLiteral(", empresa matriz não existe !!!"), endereco, QStringLiteral("DbMatriz"));
  return {};
}

// ---------------------------------------------------------------------------

QList<PassoRenomeCliente> PassosRenomeCliente(TZConnection* Rede) {
  // The result is an ordered list of notices and updates, each with :novo and :antigo still to be
  // bound. Nothing is changed here: the same list serves RenomeiaCliente and GravaCliente.
  QList<PassoRenomeCliente> p;
  // A table found empty here is still updated in the posting (another
  // workstation may write a row under the old name before it runs); only its
  // notice is left out.
  auto passo = [&](const char* aviso, const QString& tabela, const QString& coluna, const QString& extra = {},
                   const QString& sonda = QStringLiteral("recno")) {
    // Some installations lack some of these tables. Without this test a missing table or column
    // would put a failing statement in the posting.
    if (!VerificaTabela(Rede, tabela, coluna)) return;
    // sonda is the column used to see whether the table has rows. An empty answer blanks the
    // notice and nothing else; the update is appended either way.
    const bool vazia = tabelaVaziaCliente(Rede, tabela, sonda);
    p.append({vazia ? QString() : QString::fromUtf8(aviso), QStringLiteral("update ") + tabela +
                                                                QStringLiteral(" set ") + coluna +
                                                                QStringLiteral("=:novo where ") + coluna +
                                                                QStringLiteral("=:antigo") + extra});
  };
  // Used for venda and for its history movihst, so both tables leave out the same four types and
  // stay in step.
  const QString tiposVenda = QStringLiteral(" and Tipo<>'2' and Tipo<>'9' and Tipo<>'4' and Tipo<>'8'");
  // The condition on Tipo limits the rename to the types that hold a customer's name here; rows of
  // other types keep theirs. hstconta uses the same set without 8.
  passo("[ 1 / 17 ] Alterando Cliente no Financeiro. Aguarde um Instante !!!", QStringLiteral("recpag"),
        QStringLiteral("cliente"), QStringLiteral(" and (Tipo='2' or Tipo='3' or Tipo='4' or Tipo='8')"));
  passo("[ 2 / 17 ] Alterando Cliente no Histórico do Financeiro. Aguarde um Instante !!!", QStringLiteral("hstconta"),
        QStringLiteral("cliente"), QStringLiteral(" and (Tipo='2' or Tipo='3' or Tipo='4')"));
  passo("[ 3 / 17 ] Alterando Cliente em Vendas. Aguarde um Instante !!!", QStringLiteral("venda"),
        QStringLiteral("cliente"), tiposVenda);
  passo("[ 4 / 17 ] Alterando Cliente em Ordem de Servico. Aguarde um Instante !!!", QStringLiteral("os"),
        QStringLiteral("cliente"));
  passo("[ 5 / 15 ] Alterando Cliente bônus fidelidade. Aguarde um Instante !!!", QStringLiteral("clientefidelidade"),
        QStringLiteral("fantasia"));
  // The table radiog decides for the whole group: when it has no rows, the nine tables are left
  // out, updates included. The seven tables named after weekdays keep the name in paciente, not in
  // cliente.
  if (!tabelaVaziaCliente(Rede, QStringLiteral("radiog"), QStringLiteral("recno"))) {
    const char* dental = "[ 5 / 15 ] Alterando Cliente no Dental Kelvor. Aguarde um Instante !!!";
    for (const char* t : {"radiog", "fotorad"}) passo(dental, QString::fromLatin1(t), QStringLiteral("cliente"));
    for (const char* t : {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"})
      passo(dental, QString::fromLatin1(t), QStringLiteral("paciente"));
  }
  passo("[ 6 / 15 ] Alterando Cliente em Produção. Aguarde um Instante !!!", QStringLiteral("producao"),
        QStringLiteral("cliente"));
  passo("[ 7 / 15 ] Alterando Cliente em Histórico de Produção. Aguarde um Instante !!!", QStringLiteral("prodhst"),
        QStringLiteral("cliente"));
  // This table is probed by placa instead of the usual recno. tabelaVaziaCliente answers "empty"
  // for a column that does not exist, which would silence the notice.
  passo("[ 8 / 15 ] Alterando Veículos em Ordem de Servico. Aguarde um Instante !!!", QStringLiteral("veiculos"),
        QStringLiteral("cliente"), {}, QStringLiteral("placa"));
  passo("[ 9 / 15 ] Alterando Cilente em Histórico de Movimento. Aguarde um Instante !!!", QStringLiteral("movihst"),
        QStringLiteral("cliente"), tiposVenda);
  passo("[ 10 / 15 ] Alterando Cliente em Histórico Ordem de Servico. Aguarde um Instante !!!", QStringLiteral("oshst"),
        QStringLiteral("cliente"));
  // These three columns of cliente name other customers: the parents and the head office. They are
  // updated without a notice and without probing the table.
  for (const char* c : {"pai", "mae", "matriz"})
    p.append({QString(), QStringLiteral("update cliente set %1=:novo where %1=:antigo").arg(QString::fromLatin1(c))});
  passo("[ 11 / 15 ] Alterando Cliente em Contato Comercial. Aguarde um Instante !!!", QStringLiteral("contat"),
        QStringLiteral("Fantasia"));
  // The rows of moviment decide for preco as well: with moviment empty, neither table gets a step.
  if (!tabelaVaziaCliente(Rede, QStringLiteral("moviment"), QStringLiteral("recno"))) {
    passo("[ 12 / 15 ] Alterando Cliente em Sardeno. Aguarde um Instante !!!", QStringLiteral("moviment"),
          QStringLiteral("Cliente"));
    passo("[ 13 / 15 ] Alterando Cliente em Preço Cliente Sardeno. Aguarde um Instante !!!", QStringLiteral("preco"),
          QStringLiteral("Cliente"));
  }
  passo("[ 15 / 15 ] Alterando Cliente em Vendedor. Aguarde um Instante !!!", QStringLiteral("vendedor"),
        QStringLiteral("Cliente"));
  return p;
}

// Moves the copies of a trade name from Antigo to Novo in one posting. The customer's own fantasia
// is not among the steps, so the caller has to see to that row. GravaCliente does not call this;
// it runs the same steps inside its own posting.
void RenomeiaCliente(const QString& Antigo, const QString& Novo, const std::function<void(const QString&)>& Aviso,
                     TZConnection* Rede) {
  // The tables are probed before the transaction; the statements run in it.
  const QList<PassoRenomeCliente> passos = PassosRenomeCliente(Rede);
  ExecutaLancamento(
      [&] {
        for (const PassoRenomeCliente& p : passos) {
          // Aviso may be an empty function, and a step with no text shows nothing while its update
          // still runs.
          if (Aviso && !p.Aviso.isEmpty()) Aviso(p.Aviso);
          ExecutaSqlLancamento(p.Sql, {{QStringLiteral("novo"), Novo}, {QStringLiteral("antigo"), Antigo}}, Rede);
        }
      },
      Rede);
}

namespace {
// The trade name names the customer in every other table, and the code is the
// customer's own too: both checked again in the save's posting, against what
// other workstations stored since the checks.
void fantasiaUnica(TZConnection* Rede, const QString& Fantasia, const QString& Codigo, qint64 Recno) {
  // Called after the row is written, with that row's recno, so the customer does not collide with
  // herself. The second call applies the same rule to the code.
  ExigeValorUnicoNoLancamento(Rede, QStringLiteral("cliente"), QStringLiteral("fantasia"), Fantasia, Recno,
                              QStringLiteral("existe cliente com esse nome fantasia [") + Fantasia +
                                  QStringLiteral("] !!!"));
  ExigeValorUnicoNoLancamento(Rede, QStringLiteral("cliente"), QStringLiteral("codigo"), Codigo, Recno,
                              QStringLiteral("código [") + Codigo + QStringLiteral("] já Cadastrado em outro cliente !!!"));
}

// The trade name of another customer whose Expressao equals Valor, read under
// lock in the save's posting; empty when there is none.
QString outroClienteNoLancamento(TZConnection* Rede, const QString& Expressao, const QString& Valor, qint64 Recno) {
  // Expressao is SQL text and goes into the statement as it stands, so it must come from the code;
  // Valor is bound. It may be a plain column or the expression that reduces a document to digits.
  return PrimeiroValorSql(Rede,
                          QStringLiteral("select fantasia from cliente where ") + Expressao +
                              QStringLiteral("=:v and recno<>:r limit 0,1 for update"),
                          {{QStringLiteral("v"), Valor}, {QStringLiteral("r"), Recno}});
}

// The CPF, the CNPJ and the e-mail the settings forbid repeating, checked again
// in the save's posting as the checks before it do: another workstation may have
// stored a customer of the same one since.
void documentosUnicos(TZConnection* Rede, TDataSet* C, qint64 Recno) {
  // A blank country counts as Brazil here. The name pais is not a field of this customer, so one
  // who lives abroad is judged by the same value.
  const bool brasil = pais.isEmpty() || pais == QLatin1String("BRASIL");
  const struct {
    const char* Coluna;
    const char* Rotulo;
    bool Permite;
  } documentos[] = {{"cpf", "CPF", clientepermitecpfigual}, {"cgc", "CNPJ", clientepermitecnpjigual}};
  for (const auto& d : documentos) {
    const QString numero = textoCliente(C, d.Coluna);
    // The same cases the earlier checks pass over: a country other than Brazil, repetition allowed
    // by the setting, or a number that is blank or zero.
    if (!brasil || d.Permite || InteiroDoTexto(SoNumeros(numero)).value_or(0) <= 0) continue;
    const QString outro =
        outroClienteNoLancamento(Rede, DigitosDoDocumentoSql(QString::fromLatin1(d.Coluna)), SoNumeros(numero), Recno);
    // The exception leaves the posting without a commit, and GravaCliente hands its text to the
    // screen in Erro.
    if (!outro.isEmpty()) throw EDatabaseError(documentoRepetido(QString::fromLatin1(d.Rotulo), numero, outro));
  }
  const QString email = textoCliente(C, "email");
  if (email.isEmpty() || clienteemailigual) return;
  const QString outro = outroClienteNoLancamento(Rede, QStringLiteral("email"), email, Recno);
  if (!outro.isEmpty()) throw EDatabaseError(EmailRepetidoCliente(outro));
}

// The rows the customer names that the checks before the save found (its
// company, price table, activity, head office and form of payment), read again under a shared lock at the start
// of the save's posting: one another workstation deleted or renamed since the
// checks refuses the save, and one it is deleting or renaming waits for this
// posting, whose row its cascade then finds.
void referenciasDoCliente(TZConnection* Rede, TDataSet* C, bool Inserindo) {
  // One row for each name to confirm: the column, the locking select and the words for the
  // refusal. A null select marks the form of payment, whose statement needs the company too and is
  // built below.
  const struct {
    const char *Coluna, *Sql, *Nome;
  } referencias[] = {
      {"tabelapreco", "select recno from estoquepreco where tabelacodigo=:v limit 0,1 lock in share mode",
       "a tabela de preço"},
      {"atividade", "select recno from atividad where atividade=:v limit 0,1 lock in share mode", "a atividade"},
      {"matriz", "select recno from cliente where fantasia=:v limit 0,1 lock in share mode", "a empresa matriz"},
      // As the customer's company has it, as the check before the save read it:
      // another company's row of that name is no form of this one.
      {"formapagamento", nullptr, "a forma de pagamento"},
  };
  // The company a new customer gets, or an edit moves her to, first: a rename
  // takes the company's row before its customers and forms of payment, and one
  // stored at another workstation since the checks would leave her under a name
  // no company bears.
  if (Inserindo || C->FieldByName(QStringLiteral("empresa"))->OldValue().toString() != textoCliente(C, "empresa"))
    ExigeEmpresaDoGrupoNoLancamento(Rede, textoCliente(C, "empresa"));
  // LinhaDaEmpresaSql adds the condition on the company, with :e bound to the customer's own
  // company further down.
  const QString formaDaEmpresa = QStringLiteral("select recno from formapag where descricao=:v") +
                                 LinhaDaEmpresaSql(QStringLiteral("empresa"), QStringLiteral(":e")) +
                                 QStringLiteral(" lock in share mode");
  for (const auto& r : referencias) {
    const QString valor = textoCliente(C, r.Coluna);
    // The checks skip a blank value, and a price table of number 0 or none.
    if (valor.isEmpty() || (qstrcmp(r.Coluna, "tabelapreco") == 0 && numeroCliente(C, r.Coluna) <= 0)) continue;
    // An edit writes only what its user changed: a row he left naming stays as
    // stored, whatever another workstation did to it meanwhile. The form of
    // payment is the company's: a new company is read again for the form kept.
    const auto mesmo = [&](const char* Coluna) {
      // Compares the value read when the edit began with the one in the field now.
      return C->FieldByName(QString::fromLatin1(Coluna))->OldValue().toString() == textoCliente(C, Coluna);
    };
    // An edit that changes the price table from 2 to 5 reads table 5 and skips the activity it
    // left alone. If the company changes while the form of payment stays, the form is still read
    // again, because its row belongs to a company.
    if (!Inserindo && mesmo(r.Coluna) && (r.Sql || mesmo("empresa"))) continue;
    // The company is added just for the statement that mentions :e.
    ValoresSql parametros{{QStringLiteral("v"), valor}};
    if (!r.Sql) parametros.append({QStringLiteral("e"), textoCliente(C, "empresa")});
    if (PrimeiroValorSql(Rede, r.Sql ? QString::fromLatin1(r.Sql) : formaDaEmpresa, parametros).isEmpty())
      throw EDatabaseError(QString::fromUtf8(r.Nome) + QStringLiteral(" [") + valor +
                           QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!"));
  }
}
}  // namespace

namespace {
// The non-blank lines of a list of names, as typed (a stored CR dropped).
QStringList linhasDaLista(const QString& Texto) {
  QStringList r;
  for (QString l : Texto.split(u'\n')) {
    if (l.endsWith(u'\r')) l.chop(1);
    // Blank lines go, but a kept name is not trimmed: "Ana" and "Ana " count as two different
    // names in the merge.
    if (!l.trimmed().isEmpty()) r << l;
  }
  return r;
}
}  // namespace

// Merges by applying the user's changes to the list stored now, instead of overwriting it. Read as
// A, B and typed as B, C, while another workstation stored A, B, D: A is taken out, C is put in,
// and the result is B, D, C.
QString VendedoresAdicionaisMesclados(const QString& Lido, const QString& Digitado, const QString& Gravado) {
  const QStringList lidas = linhasDaLista(Lido), digitadas = linhasDaLista(Digitado);
  QStringList r = linhasDaLista(Gravado);
  // Each name counted: as many removed as this user took out, as many added as
  // he put in, whatever the rest of the list holds.
  QStringList vistas;
  // Goes over the names of both lists once each; vistas skips repeats, which would otherwise apply
  // the same difference twice.
  for (const QString& l : lidas + digitadas) {
    if (vistas.contains(l)) continue;
    vistas << l;
    // Negative when the user removed copies of the name, positive when he added some, zero when he
    // left it alone.
    const qsizetype diferenca = digitadas.count(l) - lidas.count(l);
    for (qsizetype i = 0; i < -diferenca; ++i) {
      // Takes out the last copy, so the earlier ones keep their place. A name another workstation
      // has already removed is not found and is passed over.
      const qsizetype k = r.lastIndexOf(l);
      if (k >= 0) r.removeAt(k);
    }
  }
  // Added names go to the end, in the order they were first met, which leaves the stored order of
  // the others as it is.
  for (const QString& l : vistas) {
    const qsizetype diferenca = digitadas.count(l) - lidas.count(l);
    for (qsizetype i = 0; i < diferenca; ++i) r << l;
  }
  QString texto;
  // Each name is followed by a line break, the last one included; an empty list gives an empty
  // text.
  for (const QString& l : r) texto += l + u'\n';
  return texto;
}

namespace {
// The additional sellers of an edit, when its user changed the list: the row's
// list as stored now, locked, given his additions and removals. The field is
// left as read while the changed columns are written, and put back as typed
// when the save ends, saved or refused.
class ListaVendedoresAdicionais {
public:
  ListaVendedoresAdicionais(TDataSet* C, bool Inserindo) {
    // A new customer has no stored list to merge with, so her field is left alone and goes in with
    // the insert.
    campo_ = Inserindo ? nullptr : C->FindField(QStringLiteral("vendedoradicional"));
    // With campo_ null the destructor and grava do nothing, which is the case for a missing column
    // or an unchanged list.
    if (!campo_ || campo_->Value() == campo_->OldValue()) {
      campo_ = nullptr;
      return;
    }
    digitado_ = campo_->Value();
    lido_ = campo_->OldValue();
    // With the value read put back, the column shows no change when RegistraAlteracao compares the
    // row, so the typed list is not written over another workstation's.
    campo_->SetValue(lido_);
  }
  ~ListaVendedoresAdicionais() {
    if (campo_) campo_->SetValue(digitado_);
  }
  // A copy would put the typed value back a second time when it is destroyed, so copying is
  // forbidden.
  ListaVendedoresAdicionais(const ListaVendedoresAdicionais&) = delete;
  ListaVendedoresAdicionais& operator=(const ListaVendedoresAdicionais&) = delete;
  // In the save's posting, after the row's other columns are written.
  void grava(TZConnection* Rede, qint64 Recno) {
    if (!campo_) return;
    // The lock makes another workstation's edit of the same row wait until this posting ends, so
    // the merge starts from the latest list. A null list is read as an empty text.
    const QString gravado =
        PrimeiroValorSql(Rede, QStringLiteral("select ifnull(vendedoradicional,'') from cliente where recno=:r for update"),
                         {{QStringLiteral("r"), Recno}});
    const QString novo = VendedoresAdicionaisMesclados(lido_.toString(), digitado_.toString(), gravado);
    // Nothing is written or logged when the stored list already equals the merged one, for
    // instance when another user made the same change.
    if (novo == gravado) return;
    ExecutaSqlLancamento(QStringLiteral("update cliente set vendedoradicional=:v where recno=:r"),
                         {{QStringLiteral("v"), novo}, {QStringLiteral("r"), Recno}}, Rede);
    relato_ = QStringLiteral("Campo [vendedoradicional] (") + gravado + QStringLiteral(") ==>  (") + novo +
              QStringLiteral(")\r\nAlteração Cliente (Registro=") + QString::number(Recno) + u')';
  }
  // The change for the log, as the other columns' changes are logged; empty
  // when the list was not written.
  const QString& relato() const { return relato_; }

private:
  // Null when there is no list to merge; otherwise it belongs to the dataset, which must outlive
  // this object.
  TField* campo_ = nullptr;
  // The list as typed and the list as first read: the two sides whose difference is applied to the
  // stored one.
  QVariant digitado_, lido_;
  QString relato_;
};
}  // namespace

// Writes the customer in one posting: references first, then the row, then the uniqueness checks
// and, for a rename, the copies in other tables. A failure inside comes back as Gravado false with
// its text in Erro. The caller is expected to have run ChecaClienteAntesGravar, since blank or
// required fields are not tested again here.
ResultadoGravacaoCliente GravaCliente(const SessaoPrograma& Sessao, TZQuery* C, const ValoresAntigosCliente& Antigos, bool Inserindo,
                                      const std::function<void(const QString&)>& Aviso) {
  ResultadoGravacaoCliente r;
  TZConnection* rede = C->Connection();
  const QString fantasia = textoCliente(C, "fantasia");
  const QString vencimento = textoCliente(C, "vencimento");
  const QString limite = textoCliente(C, "limitecredito");
  // The user renamed the customer; the copies follow from the name stored when
  // the save runs (another workstation may have renamed her since the edit
  // began), read under the row's lock.
  const bool renomeia = !Inserindo && !Antigos.Fantasia.trimmed().isEmpty() && Antigos.Fantasia != fantasia &&
                        !fantasia.trimmed().isEmpty();
  // The tables are probed before the posting begins, which leaves just the updates to run while
  // the rows are locked.
  const QList<PassoRenomeCliente> passos = renomeia ? PassosRenomeCliente(rede) : QList<PassoRenomeCliente>{};
  // Filled inside the posting and read after it: empty means that no rename was carried out, so no
  // copies were updated and no rename is logged.
  QString antigo;
  // Created before the posting and alive until the function returns, so the typed list is back in
  // the field on each way out.
  ListaVendedoresAdicionais adicionais(C, Inserindo);
  try {
    ExecutaLancamento(
        [&] {
          // Comes before the writes, so a reference deleted meanwhile refuses the save early, and
          // the shared locks are held for the rest of the posting.
          referenciasDoCliente(rede, C, Inserindo);
          if (Inserindo) {
            // The number drawn when the customer was begun, unless a row holds it
            // meanwhile (one written by hand or by an older version): then a
            // number of its own from the counter, in this posting.
            qint64 proposto = textoCliente(C, "id_cliente").toLongLong();
            // Looks for a row that already has the number drawn when the customer was begun. Zero,
            // or a text that is no number, also leads to a new one.
            if (proposto <= 0 ||
                !linhaCliente(rede, QStringLiteral("select recno from cliente where id_cliente=:i limit 0,1"),
                              {{QStringLiteral("i"), proposto}})
                     .isEmpty())
              proposto = ProximoCodigo(rede, QStringLiteral("cliente"), QStringLiteral("id_cliente"));
            if (proposto <= 0) throw EDatabaseError(QStringLiteral("não foi possível numerar o novo cliente"));
            QStringList colunas, marcas;
            ParametrosSql valores;
            for (TField* f : C->FieldList()) {
              // Calculated and lookup fields exist in the dataset but not as columns of cliente,
              // so naming them would make the insert fail.
              if (f->Calculated() || f->Lookup()) continue;
              const QString nome = f->FieldName();
              // The database numbers the row; the value is read back below.
              if (nome.compare(QStringLiteral("recno"), Qt::CaseInsensitive) == 0) continue;
              // The parameters are named c0, c1 and so on by position, which keeps odd column
              // names out of the markers.
              const QString marca = QStringLiteral("c") + QString::number(colunas.size());
              // The backquotes let a column bear a name that MySQL reserves.
              colunas << QStringLiteral("`") + nome + QStringLiteral("`");
              marcas << QStringLiteral(":") + marca;
              QVariant valor = f->IsNull() ? QVariant() : f->Value();
              // The dataset may still hold the number drawn first, so the one confirmed above
              // takes its place.
              if (nome.compare(QStringLiteral("id_cliente"), Qt::CaseInsensitive) == 0) valor = proposto;
              valores.append({marca, valor});
            }
            ExecutaSqlLancamento(QStringLiteral("insert into cliente (") + colunas.join(u',') +
                                     QStringLiteral(") values (") + marcas.join(u',') + u')',
                                 valores, rede);
            // last_insert_id belongs to the connection, so it has to be asked on the same one and
            // before another insert takes place there.
            TZQuery id(rede);
            id.SQL.SetText(QStringLiteral("select last_insert_id()"));
            id.Open();
            r.Recno = id.Fields(0)->AsLargeInt();
            if (TField* f = C->FindField(QStringLiteral("id_cliente"))) f->SetAsLargeInt(proposto);
            // Runs after the insert because the new recno is needed to leave the customer's own
            // row out. A collision throws, and the inserted row goes with the posting.
            fantasiaUnica(rede, fantasia, textoCliente(C, "codigo"), r.Recno);
            documentosUnicos(rede, C, r.Recno);
          } else {
            r.Recno = recnoCliente(C);
            // Reads the name stored now. If the edit began with A and another workstation has
            // since made it B, the copies are under B, and B is what the steps must look for.
            antigo = renomeia ? ChaveGravadaParaCascata(rede, QStringLiteral("cliente"), QStringLiteral("fantasia"),
                                                        QStringLiteral("recno"), r.Recno, Antigos.Fantasia, fantasia)
                              : QString();
            // Writes the changed columns. Exige turns a failure into an exception, so that the
            // posting does not go on to the copies.
            RegistraAlteracao(Sessao.Apelido(), C, QStringLiteral("cliente"), QString::number(r.Recno), rede).Exige();
            adicionais.grava(rede, r.Recno);
            fantasiaUnica(rede, fantasia, textoCliente(C, "codigo"), r.Recno);
            documentosUnicos(rede, C, r.Recno);
            // The copies move after the customer's own row has its new name and the name has been
            // found free, so a refused name does not start the long updates.
            if (!antigo.trimmed().isEmpty()) {
              for (const PassoRenomeCliente& p : passos) {
                if (Aviso && !p.Aviso.isEmpty()) Aviso(p.Aviso);
                ExecutaSqlLancamento(p.Sql, {{QStringLiteral("novo"), fantasia}, {QStringLiteral("antigo"), antigo}},
                                     rede);
              }
            }
          }
        },
        rede);
  } catch (const std::exception& e) {
    // An empty notice is sent on both ways out, so the text of the last rename step does not
    // remain after the work has ended.
    if (Aviso) Aviso(QString());
    r.Gravado = false;
    // The insert may have filled this before a later check threw; it is cleared so the caller does
    // not use the number of a row that was not kept.
    r.Recno = 0;
    r.Erro = QString::fromUtf8(e.what());
    return r;
  }
  if (Aviso) Aviso(QString());
  r.Gravado = true;
  // The logs follow the commit: nothing is logged of a save that did not happen.
  if (vencimento != Antigos.Vencimento)
    GravaLog(AutorDaSessao(Sessao), QStringLiteral("Alteração Cliente"), QStringLiteral("Alterado Vencimento do Cliente (") + fantasia +
                                                      QStringLiteral(") de (") + Antigos.Vencimento +
                                                      QStringLiteral(") para (") + vencimento +
                                                      QStringLiteral(") !!!!"));
  // Compared as text with the value kept when the edit began, in the same way as the due day
  // above.
  if (limite != Antigos.LimiteCredito)
    GravaLog(AutorDaSessao(Sessao), QStringLiteral("Alteração Cliente"), QStringLiteral("Alterado Limite de Crédito do Cliente [") + fantasia +
                                                      QStringLiteral("] de [") + Antigos.LimiteCredito +
                                                      QStringLiteral("] para [") + limite + QStringLiteral("] !!!!"));
  if (Inserindo)
    GravaLog(AutorDaSessao(Sessao), QStringLiteral("Inclusão de Clientes"), QStringLiteral("Incluído cliente ") + fantasia +
                                                         QStringLiteral(" Vencimento=") + vencimento +
                                                         QStringLiteral(" Limite=") + limite);
  if (!adicionais.relato().isEmpty())
    GravaLog(AutorDaSessao(Sessao), QStringLiteral("Alteração Arquivo"), adicionais.relato());
  // Names the trade name found in the row at the time of the save, which may not be the one the
  // user saw when the edit began.
  if (!antigo.trimmed().isEmpty())
    GravaLog(AutorDaSessao(Sessao), QStringLiteral("Alteração Cliente"), QStringLiteral("Alterado Nome Fantasia de [") + antigo +
                                                      QStringLiteral("] para [") + fantasia + QStringLiteral("] !!!!"));
  return r;
}

// ---------------------------------------------------------------------------

QString MotivoRecusaExclusaoCliente(const QString& Fantasia, qint64 Recno, TZConnection* Rede) {
  // Locking reads: inside the deleting posting a row another workstation stored
  // since the posting began counts, and one it is storing is waited for.
  const QString trava = QStringLiteral(" lock in share mode");
  // Returns the first reason found, or an empty text when the customer may go. The parents are
  // stored by trade name, so the search uses the name and not the recno.
  if (!linhaCliente(Rede, QStringLiteral("select recno from cliente where pai=:f limit 0,1") + trava,
                    {{QStringLiteral("f"), Fantasia}})
           .isEmpty())
    return QStringLiteral("Impossível excluir. Registro usado na filiação [Pai] de [") + Fantasia + QStringLiteral("] !!!");
  if (!linhaCliente(Rede, QStringLiteral("select recno from cliente where mae=:f limit 0,1") + trava,
                    {{QStringLiteral("f"), Fantasia}})
           .isEmpty())
    return QStringLiteral("Impossível excluir. Registro usado na filiação [Mãe] de [") + Fantasia + QStringLiteral("] !!!");
  // This table keeps the customer's recno in its column cliente, unlike the others here, which
  // keep the trade name. Searching by name would find nothing.
  if (VerificaTabela(Rede, QStringLiteral("otica"), QStringLiteral("cliente")) &&
      !linhaCliente(Rede, QStringLiteral("select recno from otica where cliente=:r limit 0,1") + trava,
                    {{QStringLiteral("r"), QString::number(Recno)}})
           .isEmpty())
    return QStringLiteral("Impossível excluir. Registro usado em Ótica - registro de mediçoes de óculos !!!");
  // The sales and the service orders share one question; the number of the first document found
  // goes into the notice.
  for (const char* t : {"venda", "os"}) {
    const QString tabela = QString::fromLatin1(t);
    if (!VerificaTabela(Rede, tabela, QStringLiteral("cliente"))) continue;
    const QStringList uso = linhaCliente(
        Rede, QStringLiteral("select numero from ") + tabela + QStringLiteral(" where cliente=:f limit 0,1") + trava,
        {{QStringLiteral("f"), Fantasia}});
    if (!uso.isEmpty())
      return QStringLiteral("Impossível excluir. Registro usado em movimentação de estoque [") + uso.value(0) +
             QStringLiteral(" !!!");
  }
  if (VerificaTabela(Rede, QStringLiteral("recpag"), QStringLiteral("cliente"))) {
    // Unlike the checks above, this one reads the whole set of accounts, so the notice lists each
    // document the user has to deal with.
    TZQuery q(Rede);
    q.SQL.SetText(QStringLiteral("select Tipo,documento from recpag where cliente=:f") + trava);
    q.ParamByName(QStringLiteral("f"))->SetAsString(Fantasia);
    QString lista;
    if (AbreConsulta(&q, Rede, q.expandedSQL())) {
      // The position is the value of Tipo, from 1 to 6; the empty first entry fills position 0,
      // which the range test below leaves out.
      static const char* const nomes[] = {"",
                                          "(Contas a Pagar [",
                                          "(Contas a Receber [",
                                          "(Contas Pagas [",
                                          "(Contas Recebidas [",
                                          "(Comissões a Pagar [",
                                          "(Comissões Pagas ["};
      for (q.First(); !q.Eof(); q.Next()) {
        const int tipo = q.Fields(0)->AsString().trimmed().toInt();
        // Tipo 2 with document 123 adds "(Contas a Receber [123])". A type outside 1 to 6 adds
        // nothing and so does not stop the deletion.
        if (tipo >= 1 && tipo <= 6)
          lista += QString::fromUtf8(nomes[tipo]) + q.Fields(1)->AsString() + QStringLiteral("])");
      }
    }
    if (!lista.isEmpty()) return QStringLiteral("Impossível Excluir. Registro Usado em ") + lista + QStringLiteral(" !!!");
  }
  return QString();
}

ExclusaoRegistro ExcluiCliente(const SessaoPrograma& Sessao, qint64 Recno, TZConnection* Rede) {
  // The function passed in answers with the reason to refuse; an empty text lets the deletion go
  // on. It receives the row as stored, so the screen's copy of the name is not needed.
  return ExcluiRegistroConferido(Rede, QStringLiteral("cliente"), Recno, [&](TZQuery& Gravado) -> QString {
    // By the trade name stored now: a rename at another workstation moved the
    // sales and the accounts to it.
    const QString fantasia = Gravado.FieldByName(QStringLiteral("fantasia"))->AsString();
    // Contacts are asked about first and with their own text, since the user can remove them and
    // try again. The lock holds off a contact another workstation is storing.
    if (!linhaCliente(Rede, QStringLiteral("select recno from contat where fantasia=:f limit 0,1 lock in share mode"),
                      {{QStringLiteral("f"), fantasia}})
             .isEmpty())
      return Sessao.Apelido() + QStringLiteral(", exclua primeiro o arquivo de contatos !!!");
    return MotivoRecusaExclusaoCliente(fantasia, Recno, Rede);
  });
}

// ---------------------------------------------------------------------------

AvisoCliente ChecaContatoCliente(const SessaoPrograma& Sessao, TDataSet* C) {
  // The mark may be blank, S or N; a lower-case letter is refused.
  const QString msg = textoCliente(C, "msg").trimmed();
  if (!msg.isEmpty() && msg != QLatin1String("S") && msg != QLatin1String("N"))
    return avisoCliente(Sessao, QStringLiteral(", campo só pode ser (S=Sim) ou (N=Não) !!!"), {}, QStringLiteral("grade:msg"));
  // The last argument says whether the e-mail is required: a contact may have none, but a filled
  // one must be well formed.
  if (!ValidaEmail(Sessao.Apelido(), textoCliente(C, "email"), false))
    return recusaSilenciosa({}, QStringLiteral("grade:email"));
  if (textoCliente(C, "contato").trimmed().isEmpty())
    return avisoCliente(Sessao, QStringLiteral(" nome do contato nao pode ficar em branco !!!"), {},
                        QStringLiteral("grade:contato"));
  return {};
}

// Corrects a contact that is already stored under Gravada, the name the screen had. Returns the
// name the contact bears afterwards, so the caller can refresh its copy.
QString AcertaFantasiaContatoIncluido(TZConnection* Rede, qint64 RecnoCliente, qint64 RecnoContato,
                                      const QString& Gravada, bool* ClienteExcluido) {
  QString nome = Gravada;
  if (ClienteExcluido) *ClienteExcluido = false;
  ExecutaLancamento(
      [&] {
        // Set back inside the body so that a repeated run does not keep an earlier run's answer.
        if (ClienteExcluido) *ClienteExcluido = false;
        // A rename in progress holds the customer's row: this read waits for it,
        // and a rename that comes after finds the contact already stored.
        const QStringList c = LinhaSql(Rede, QStringLiteral("select fantasia from cliente where recno=:r lock in share mode"),
                                       {{QStringLiteral("r"), RecnoCliente}});
        // The customer was deleted while the contact was being entered. A contact is tied to her
        // by name alone, so it is removed instead of being left to a name nobody bears.
        if (c.isEmpty()) {
          ExecutaSqlLancamento(QStringLiteral("delete from contat where recno=:k"), {{QStringLiteral("k"), RecnoContato}},
                               Rede);
          if (ClienteExcluido) *ClienteExcluido = true;
          return;
        }
        // The usual case: nobody renamed the customer, and no update is needed.
        if (c.value(0) == Gravada) return;
        // The condition on the old name keeps the update from touching a contact that has been
        // moved to another name since it was stored.
        ExecutaSqlLancamento(QStringLiteral("update contat set fantasia=:novo where recno=:k and fantasia=:antigo"),
                             {{QStringLiteral("novo"), c.value(0)},
                              {QStringLiteral("k"), RecnoContato},
                              {QStringLiteral("antigo"), Gravada}},
                             Rede);
        nome = c.value(0);
      },
      Rede);
  return nome;
}

// Stores the contact under the customer's current name, in the posting that locks her row. Unlike
// AcertaFantasiaContatoIncluido, it reads the name before the contact exists, so there is nothing
// to correct afterwards. False means the customer is gone and the contact was not posted.
bool GravaContatoIncluido(TZConnection* Rede, qint64 RecnoCliente, TDataSet* Contato) {
  bool achado = false;
  ExecutaLancamento(
      [&] {
        const QStringList c = LinhaSql(Rede, QStringLiteral("select fantasia from cliente where recno=:r lock in share mode"),
                                       {{QStringLiteral("r"), RecnoCliente}});
        achado = !c.isEmpty();
        if (!achado) return;
        TField* fantasia = Contato->FieldByName(QStringLiteral("fantasia"));
        // Written just when it differs, for instance when the customer was renamed after the
        // contact was begun.
        if (fantasia->AsString() != c.value(0)) fantasia->SetAsString(c.value(0));
        // Must stay inside the body: the shared lock on the customer is held until the posting
        // ends, so no rename can come between the reading of the name and this write.
        Contato->Post();
      },
      Rede);
  return achado;
}

// ---------------------------------------------------------------------------

QString CondicaoAniversario(const QString& Inicio, const QString& Fim) {
  static const QRegularExpression diaMes(QStringLiteral("^(\\d{1,2})/(\\d{1,2})$"));
  const auto mi = diaMes.match(Inicio.trimmed());
  const auto mf = diaMes.match(Fim.trimmed());
  // The ends are matched after trimming, but a space anywhere in either text refuses both. The
  // result is then an empty text, which means no condition.
  if (Inicio.contains(u' ') || Fim.contains(u' ') || !mi.hasMatch() || !mf.hasMatch()) return QString();
  const int d1 = mi.captured(1).toInt(), m1 = mi.captured(2).toInt();
  const int d2 = mf.captured(1).toInt(), m2 = mf.captured(2).toInt();
  if (m1 < 1 || m1 > 12 || m2 < 1 || m2 > 12) return QString();
  // The months walked from the start to the end, across the year's end when the
  // end comes first.
  QList<int> meses;
  // True when the end comes before the start in the calendar, as in 20/12 to 10/01, or in 20/03 to
  // 10/03 within one month.
  const bool volta = m2 < m1 || (m2 == m1 && d2 < d1);
  // m % 12 + 1 leads from 12 back to 1, so 12 to 2 walks 12, 1, 2.
  for (int m = m1;; m = m % 12 + 1) {
    meses << m;
    // From 20/03 to 10/03 the first month is also the last. The size test keeps the loop from
    // ending there, so it goes round the year and stops at the second March, with 13 months
    // listed.
    if (m == m2 && !(volta && meses.size() == 1)) break;
  }
  QStringList pares;
  for (int i = 0; i < meses.size(); ++i) {
    const int primeiro = i == 0 ? d1 : 1;
    // Days run to 31 in the middle months whatever their length; a text such as 31/02 matches no
    // birthday. From 28/02 to 02/03 the pairs are 28 to 31 of February and 1 to 2 of March, six in
    // all.
    const int ultimo = i == meses.size() - 1 ? d2 : 31;
    for (int d = primeiro; d <= ultimo; ++d)
      pares << QStringLiteral("Aniversario=") +
                   EntreAspas(QStringLiteral("%1/%2").arg(d, 2, 10, QLatin1Char('0')).arg(meses[i], 2, 10, QLatin1Char('0')));
  }
  if (pares.isEmpty()) return QString();
  // The brackets keep the chain of "or" together when the caller joins it to other criteria with
  // "and".
  return u'(' + pares.join(QStringLiteral(" or ")) + u')';
}

QString AniversarioDoFiltro(const QString& Texto, const char* Rotulo, QString& Recusa) {
  // A box left blank asks nothing; one typed is read whole (" 5/03" is the 5th)
  // or refuses the filter, never misread ("5 /03") nor dropped to list everyone.
  if (DataNaoDigitada(Texto)) return {};
  const QString t = DiaMesDigitado(Texto);
  // The first refusal is kept, so with both ends wrong the user is told about the initial one.
  if (t.isEmpty() && Recusa.isEmpty())
    Recusa = QStringLiteral(", o dia/mês ") + QLatin1String(Rotulo) +
             QStringLiteral(" do aniversário informado não é válido, verifique!");
  return t;
}

// Builds the where text and, beside it, a readable description of what was asked for. An invalid
// date gives neither of them, just the refusal.
CondicaoCliente MontaCondicaoCliente(const FiltroCliente& F) {
  CondicaoCliente r;
  // Both kinds marked, or neither, means no restriction; one alone sets fisica or juridica.
  const bool fisica = F.PessoaFisica && !F.PessoaJuridica;
  const bool juridica = F.PessoaJuridica && !F.PessoaFisica;
  QString empresas;
  if (!F.EmpresasMarcadas.isEmpty()) {
    QStringList partes;
    for (const QString& e : F.EmpresasMarcadas) {
      partes << QStringLiteral("Empresa=") + EntreAspas(e);
      // The description shortens a company to its first three letters, while the statement uses
      // the full name.
      r.Descricao += QStringLiteral("(Emp=") + e.left(3) + u')';
    }
    empresas = u'(' + partes.join(QStringLiteral(" or ")) + u')';
  } else if (F.MenosEmpresasQueGrupo) {
    empresas = QStringLiteral("Empresa=") + EntreAspas(QStringLiteral("x1.#3bz"));
  }
  QStringList condicoes;
  // An empty value asks nothing. Otherwise the clause and its description are added together:
  // Cidade with "Rec" gives Cidade like 'Rec%' and "(Cidade=Rec)". The clause is built before the
  // call, even for an empty value, and is then dropped.
  auto criterio = [&](const QString& valor, const QString& clausula, const QString& descricao) {
    if (valor.isEmpty()) return;
    condicoes << clausula;
    r.Descricao += u'(' + descricao + u'=' + valor + u')';
  };
  auto comeca = [](const QString& coluna, const QString& v) -> QString {
    return coluna + QStringLiteral(" like ") + EntreAspas(v + u'%');
  };
  // The id is compared whole, while most texts below match by their beginning.
  criterio(F.Id, QStringLiteral("id_cliente=") + EntreAspas(F.Id), F.RotuloId);
  criterio(F.Fantasia, comeca(QStringLiteral("Fantasia"), F.Fantasia), QStringLiteral("Nome"));
  criterio(F.Razao, comeca(QStringLiteral("nome"), F.Razao), QStringLiteral("Nome"));
  criterio(F.TipoCliente, comeca(QStringLiteral("TipoCli"), F.TipoCliente), QStringLiteral("Tipo Cliente"));
  criterio(F.Ativo, QStringLiteral("ativo=") + EntreAspas(F.Ativo), QStringLiteral("Ativo"));
  criterio(F.Contato, comeca(QStringLiteral("apelido"), F.Contato), QStringLiteral("Contato"));
  // A document is searched by its digits, whatever literals the row keeps (a
  // text with no digit stays a text).
  auto comecaDocumento = [&comeca](const QString& coluna, const QString& v) -> QString {
    // Typing 123.4 searches for 1234 at the start of the stored digits, so a CPF kept with or
    // without punctuation is found by its first figures.
    const QString digitos = SoNumeros(v);
    if (digitos.isEmpty()) return comeca(coluna, v);
    return DigitosDoDocumentoSql(coluna) + QStringLiteral(" like ") + EntreAspas(digitos + u'%');
  };
  criterio(F.Cpf, comecaDocumento(QStringLiteral("Cpf"), F.Cpf), QStringLiteral("CPF"));
  criterio(F.Facebook, comeca(QStringLiteral("facebook"), F.Facebook), QStringLiteral("facebook"));
  criterio(F.Whatsapp, comeca(QStringLiteral("whatsapp"), F.Whatsapp), QStringLiteral("whatsapp"));
  criterio(F.Twitter, comeca(QStringLiteral("twitter"), F.Twitter), QStringLiteral("twitter"));
  criterio(F.PlanoSaude, comeca(QStringLiteral("PlanoSaude"), F.PlanoSaude), QStringLiteral("Plano"));
  criterio(F.Zona, comeca(QStringLiteral("Zona"), F.Zona), QStringLiteral("Zona"));
  // Matches by the end, because CodigoClienteDigitado pads codes with zeros on the left: typing
  // 123 finds 0000000123.
  criterio(F.Codigo, QStringLiteral("Codigo like ") + EntreAspas(u'%' + F.Codigo), QStringLiteral("Codigo"));
  criterio(F.Extra1, comeca(QStringLiteral("Extra1"), F.Extra1), F.RotuloExtra1);
  criterio(F.Extra2, comeca(QStringLiteral("Extra2"), F.Extra2), F.RotuloExtra2);
  // One box searches both phones, with the digits anywhere in the number, so a number typed
  // without its area code is found. The brackets keep the "or" apart from the other criteria.
  criterio(F.Telefone,
           QStringLiteral("(FoneComercial like ") + EntreAspas(u'%' + F.Telefone + u'%') +
               QStringLiteral(" or FoneResidencial Like ") + EntreAspas(u'%' + F.Telefone + u'%') + u')',
           QStringLiteral("FoneCom"));
  criterio(F.Cgc, comecaDocumento(QStringLiteral("CGC"), F.Cgc), QStringLiteral("CGC"));
  criterio(F.Bairro, comeca(QStringLiteral("Bairro"), F.Bairro), QStringLiteral("Bairro"));
  criterio(F.Email, comeca(QStringLiteral("Email"), F.Email), QStringLiteral("Email"));
  criterio(F.Vendedor, comeca(QStringLiteral("Vendedor"), F.Vendedor), QStringLiteral("Vendedor"));
  criterio(F.Indicador, comeca(QStringLiteral("Indicacao"), F.Indicador), QStringLiteral("Indicador"));
  criterio(F.MidiaIndicacao, comeca(QStringLiteral("ciente"), F.MidiaIndicacao), QStringLiteral("Mídia Indica"));
  criterio(F.Atividade, comeca(QStringLiteral("Atividade"), F.Atividade), QStringLiteral("Atividade"));
  criterio(F.Cidade, comeca(QStringLiteral("Cidade"), F.Cidade), QStringLiteral("Cidade"));
  criterio(F.Uf, QStringLiteral("UF=") + EntreAspas(F.Uf), QStringLiteral("UF"));
  if (fisica) {
    // A person is told from a company by the CGC column alone; the CPF plays no part.
    condicoes << QStringLiteral("CGC=''");
    r.Descricao += QStringLiteral("(Pessoa Física)");
  }
  if (juridica) {
    condicoes << QStringLiteral("CGC<>''");
    r.Descricao += QStringLiteral("(Pessoa Jurídica)");
  }
  // A date left blank asks nothing; one typed in part is read whole (" 5/03/2026"
  // is the 5th) or refuses the filter, never dropped to list every customer.
  const auto desde = [&](const QString& Texto, const char* Operador, const char* Rotulo) {
    if (DataNaoDigitada(Texto)) return;
    const QDate d = DataDigitadaDiaMesAno(Texto);
    if (!d.isValid()) {
      // Keeps the first refusal, so a wrong start date is reported before a wrong end date or
      // birthday.
      if (r.Recusa.isEmpty())
        r.Recusa = QStringLiteral(", a data ") + QLatin1String(Rotulo) + QStringLiteral(" de cliente desde informada não é válida, verifique!");
      return;
    }
    // The statement gets the date as year-month-day, while the description repeats it as the user
    // typed it.
    condicoes << QStringLiteral("ClienteDesde") + QLatin1String(Operador) +
                     EntreAspas(d.toString(QStringLiteral("yyyy-MM-dd")));
    r.Descricao += QStringLiteral("(Desde") + QLatin1String(Operador) + Texto + u')';
  };
  desde(F.DataInicio, ">=", "inicial");
  desde(F.DataFim, "<=", "final");
  const QString aniversarioInicio = AniversarioDoFiltro(F.AniversarioInicio, "inicial", r.Recusa);
  const QString aniversarioFim = AniversarioDoFiltro(F.AniversarioFim, "final", r.Recusa);
  // One refusal discards the condition and the description built so far, so the caller cannot run
  // half a filter.
  if (!r.Recusa.isEmpty()) return {QString(), QString(), r.Recusa};
  QString condicao = condicoes.join(QStringLiteral(" and "));
  const QString aniversario = CondicaoAniversario(aniversarioInicio, aniversarioFim);
  if (!aniversario.isEmpty()) condicao += condicao.isEmpty() ? aniversario : QStringLiteral("and") + aniversario;
  // With no criterion the condition stays empty, which MontaListagemCliente takes as a request for
  // the open list.
  if (condicao.isEmpty() && empresas.isEmpty()) return r;
  if (!condicao.isEmpty()) {
    if (!empresas.isEmpty()) condicao += QStringLiteral(" and ") + empresas;
  } else {
    condicao = empresas;
  }
  // The waiting clone is added to each filtered list, so the user can find it and give it a name.
  // "and" binds tighter than "or", so the filter needs no brackets here, but a further "and"
  // joined after this text would apply to the clone's part alone.
  r.Condicao = condicao + QStringLiteral(" or (fantasia=") + EntreAspas(QString::fromLatin1(kNomeClienteClonado)) + u')';
  return r;
}

QString TituloListagemCliente(qint64 Linhas, bool Limitado) {
  return QString::number(Linhas) +
         (Limitado ? QStringLiteral(" Cliente(s) Mostrado apenas 100 - Use Filtro") : QStringLiteral(" Cliente(s)"));
}

// Builds the statement of the grid. A filtered list has no limit and leaves Titulo empty, while
// the open list gets its title from Total.
ListagemCliente MontaListagemCliente(const QString& Condicao, const QString& OrdemAdicional, const QString& Campo,
                                     qint64 Total) {
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // The column goes into the statement as text, so just a plain identifier is accepted; otherwise
  // the order falls back to Fantasia.
  const QString campo = nome.match(Campo).hasMatch() ? Campo : QStringLiteral("Fantasia");
  ListagemCliente l;
  // OrdemAdicional comes directly before the column, so when it is not empty it has to bring its
  // own comma: "cidade," gives order by cidade,Fantasia.
  const QString ordem = QStringLiteral(" order by ") + OrdemAdicional + campo;
  if (!Condicao.isEmpty()) {
    l.Sql = QStringLiteral("select * from cliente where ") + Condicao + ordem;
    return l;
  }
  l.Sql = QStringLiteral("select * from cliente") + ordem;
  // The limit and the words in the title use the same comparison: 100 customers are shown whole,
  // and with 101 the first 100 appear and the title says so.
  if (Total > 100) l.Sql += QStringLiteral(" limit 0,100");
  l.Titulo = TituloListagemCliente(Total, Total > 100);
  return l;
}

// Translates a filter label into the columns to sort by. The match is exact, accents included, so
// a label changed on the screen must be changed here too. The phone label gives two columns joined
// by a comma, and both birthday labels sort by Nascimento.
QString OrdemDoRotuloCliente(const QString& Rotulo) {
  static const QList<QPair<QString, QString>> rotulos{
      {QStringLiteral("Nome Fantasia"), QStringLiteral("fantasia")},
      {QStringLiteral("Razão Social"), QStringLiteral("nome")},
      {QStringLiteral("Cidade"), QStringLiteral("cidade")},
      {QStringLiteral("Tipo do Cliente"), QStringLiteral("tipocli")},
      {QStringLiteral("CPF"), QStringLiteral("cpf")},
      {QStringLiteral("Sigla do Estado"), QStringLiteral("uf")},
      {QStringLiteral("Vendedor"), QStringLiteral("vendedor")},
      {QStringLiteral("C.N.P.J."), QStringLiteral("cgc")},
      {QStringLiteral("Atividade"), QStringLiteral("atividade")},
      {QStringLiteral("Bairro"), QStringLiteral("bairro")},
      {QStringLiteral("Extra 1"), QStringLiteral("extra1")},
      {QStringLiteral("Extra 2"), QStringLiteral("extra2")},
      {QStringLiteral("Email"), QStringLiteral("email")},
      {QStringLiteral("Código"), QStringLiteral("codigo")},
      {QStringLiteral("Indicação"), QStringLiteral("indicacao")},
      {QStringLiteral("Zona"), QStringLiteral("zona")},
      {QStringLiteral("Fone comer/residencial"), QStringLiteral("fonecomercial,foneresidencial")},
      {QStringLiteral("Plano Saúde"), QStringLiteral("planosaude")},
      {QStringLiteral("Contato"), QStringLiteral("apelido")},
      {QStringLiteral("Id"), QStringLiteral("id_cliente")},
      {QStringLiteral("Mídia indicação"), QStringLiteral("ciente")},
      {QStringLiteral("dia/mês Início aniversário"), QStringLiteral("Nascimento")},
      {QStringLiteral("dia/mês fim aniversário"), QStringLiteral("Nascimento")},
      {QStringLiteral("Facebook"), QStringLiteral("facebook")},
      {QStringLiteral("WhatsApp"), QStringLiteral("whatsapp")},
      {QStringLiteral("Twitter"), QStringLiteral("twitter")},
      {QStringLiteral("Ativo S/N"), QStringLiteral("ativo")},
  };
  for (const auto& [rotulo, ordem] : rotulos)
    if (rotulo == Rotulo) return ordem;
  // An unknown label gives an empty text, meaning no extra order.
  return QString();
}

QString FantasiaPorDocumento(const QString& Coluna, const QString& Documento, TZConnection* Rede) {
  // The column name becomes part of the statement, so just these two, in lower case, are accepted.
  if (Coluna != QLatin1String("cpf") && Coluna != QLatin1String("cgc")) return QString();
  const QString digitos = SoNumeros(Documento);
  // Without this, a document with no digits would match customers whose own document is blank.
  if (digitos.isEmpty()) return QString();
  // Compares digits with digits, as the filter and the uniqueness checks do. When the settings let
  // customers share a document, one of them is returned, with no order stated; an empty text means
  // that none was found.
  return linhaCliente(Rede,
                      QStringLiteral("select fantasia from cliente where ") + DigitosDoDocumentoSql(Coluna) +
                          QStringLiteral("=:d limit 0,1"),
                      {{QStringLiteral("d"), digitos}})
      .value(0);
}
