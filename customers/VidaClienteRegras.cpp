/*
 * Builds the SQL text for the customer searches and account views, and decides whether a customer
 * picked from the list may be used in a sale. ModoVidaCliente fixes table, filter and document
 * columns once, and the statement builders take that ModoVida and return a string without running
 * it. For a choice, LeClienteVida copies the list's row, EmpresaClienteVida gives the company
 * AnalisaCreditoVida needs for the debt figures, LiberaEscolhaVida checks row and figures, and
 * PublicaEscolhaVida fills the result. The checks write only Liberado, or empty the result on a
 * negative limit, so publishing has to come after them. Settings such as DiasAtrasoBloqueio,
 * MultaAtraso and vidasenhacredito are read as globals declared elsewhere.
 */
#include "customers/VidaClienteRegras.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

using sqltexto::q;

// A null dataset or a column the query did not select reads as empty text, the same as a blank
// value, so a misspelt Nome raises no error here.
QString campoVida(TDataSet* D, const char* Nome) {
  TField* f = D ? D->FindField(QString::fromLatin1(Nome)) : nullptr;
  return f ? f->AsString().trimmed() : QString();
}

// Zero stands for a missing column as well as for a stored zero; the rate and limit rules below
// treat zero as "nothing set for this customer".
double numeroVida(TDataSet* D, const char* Nome) {
  TField* f = D ? D->FindField(QString::fromLatin1(Nome)) : nullptr;
  return f ? f->AsFloat() : 0;
}

// The typed text as a LIKE prefix: trimmed, quoted and escaped, "%" after it.
QString prefixoVida(const QString& Texto) { return q(Texto.trimmed() + u'%'); }

// A CPF or CNPJ typed is compared by its digits, whatever literals the row keeps
// (the register's mask, the dotted form, bare digits); a text with no digit, or
// the phone columns the boxes search in the phone mode, as typed.
QString condicaoDocumentoVida(const ModoVida& M, const QString& Coluna, const QString& Texto, bool Exato) {
  // Typed "123.456" becomes digits "123456", so the prefix form compares
  // DigitosDoDocumentoSql(Coluna) like '123456%' and the row's own punctuation does not matter.
  const QString digitos = SoNumeros(Texto);
  // Phone mode must leave here even when the text has digits, because the columns then hold phones
  // and not documents. Text without digits also stays on the raw column: its digit form would be
  // just '%' and match every row that has a value.
  if (M.Telefone || digitos.isEmpty())
    return Coluna + (Exato ? QStringLiteral("=") + q(Texto.trimmed()) : QStringLiteral(" like ") + prefixoVida(Texto));
  return DigitosDoDocumentoSql(Coluna) +
         (Exato ? QStringLiteral("=") + q(digitos) : QStringLiteral(" like ") + q(digitos + u'%'));
}

// d has to be a valid date: QDate::toString returns empty text for an invalid one, and the literal
// would be ''.
QString dataSqlVida(const QDate& d) { return u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + u'\''; }

// A statement that fails to open answers false, just like one that finds no rows; callers cannot
// tell the two apart.
bool temLinhasVida(TZConnection* Rede, const QString& Sql) {
  TZQuery z(Rede);
  if (!AbreConsulta(&z, Rede, Sql)) return false;
  z.First();
  return !z.Eof();
}

}  // namespace

// The list of addresses is kept by hand: a text field added to the struct has to be added here
// too, or it would keep the value of the customer chosen before.
void TClienteEscolhido::Limpa() {
  for (QString* c : {&Nome, &IdCliente, &IdClientePotencial, &Codigo, &Apelido, &FoneComercial, &FormaPagamento,
                     &Vendedor, &Preco, &Atividade, &Vencimento, &Animal})
    c->clear();
  SaldoDisponivel = CreditoDisponivel = LimiteCredito = Currency();
}

// The blank test comes first because an empty name would otherwise equal an empty default. Both
// names go through the same MaiusculoSemAspas, so they are compared in the same form.
bool ModoVida::EhPadrao(const QString& Fantasia) const {
  return !ClientePadrao.trimmed().isEmpty() &&
         MaiusculoSemAspas(Fantasia) == MaiusculoSemAspas(ClientePadrao);
}

ModoVida ModoVidaCliente(const QString& TipoCadastro, const QString& ClientePadrao, const QString& Empresa,
                         const QString& Origem, const QString& Contexto, bool Telefone, bool CpfPrimeiro) {
  ModoVida m;
  m.Potencial = TipoCadastro.trimmed().toUpper() == u"P";
  if (m.Potencial) {
    m.Tabela = QStringLiteral("clipot");
    // The default filter tests the column ativo and ends in "and "; with it cleared, a prospect's
    // condition follows "where" directly.
    m.Filtro.clear();
  }
  m.ClientePadrao = ClientePadrao;
  m.Empresa = Empresa;
  m.Origem = Origem;
  // Lower case is needed by LiberaEscolhaVida, which looks the context up in a lower-case list
  // with a case-sensitive search.
  m.Contexto = Contexto.trimmed().toLower();
  m.Telefone = Telefone;
  m.CpfPrimeiro = CpfPrimeiro || Telefone;
  // Only the column names change; the CPF and CNPJ boxes keep their own statements. M.Telefone
  // stays set as well, so that condicaoDocumentoVida compares these columns as typed.
  if (Telefone) {
    m.ColunaCpf = QStringLiteral("FoneResidencial");
    m.ColunaCnpj = QStringLiteral("FoneComercial");
  }
  return m;
}

// The same list serves cliente and clipot, so a column added here must exist in both. Names are
// separated by bare commas because SqlEnterVida splits on them to add a table prefix.
// LeClienteVida reads by name and takes a missing column as blank or zero: dropping limitecredito,
// for one, would silently switch off the limit checks.
QString ColunasClienteVida() {
  return QStringLiteral(
      "recno,tipocli,historico,nome,id_cliente,fantasia,limitecredito,formapagamento,cpf,extra1,extra2,cgc,"
      "endereco,cepcomercial,vendedor,referencia,bairro,foneresidencial,fonecomercial,planosaude,assinatura,"
      "enderecocomercial,complementocomercial,bairrocomercial,cidadecomercial,credito,foto,identidade,diasbloqueio,"
      "diasjuros,preco,vencimento,juros,multa,codigo,atividade,apelido,cidade,cep");
}

// Filtro ends in "and ", so Condicao must start with a real condition, not with "and", "order by"
// or "limit". For customers, "fantasia<>'' limit 0,5" becomes "... where ativo<>'N' and
// fantasia<>'' limit 0,5".
QString SqlClientesVida(const ModoVida& M, const QString& Condicao) {
  return QStringLiteral("select ") + ColunasClienteVida() + QStringLiteral(" from ") + M.Tabela +
         QStringLiteral(" where ") + M.Filtro + Condicao;
}

QString SqlAberturaVida(const ModoVida& M, const QString& Nome, bool Parcial) {
  if (Nome.trimmed().isEmpty()) {
    // Prospects get their five rows with no condition at all, so those without a trade name may be
    // listed too.
    if (M.Potencial)
      return QStringLiteral("select ") + ColunasClienteVida() + QStringLiteral(" from clipot limit 0,5");
    return SqlClientesVida(M, QStringLiteral("fantasia<>'' limit 0,5"));
  }
  // The leading "%" finds the text in the middle of a name, unlike the as-you-type searches, which
  // match from the start only.
  if (Parcial) return SqlClientesVida(M, QStringLiteral("Fantasia like ") + q(u'%' + Nome.trimmed() + u'%'));
  return SqlClientesVida(M, QStringLiteral("Fantasia=") + q(Nome.trimmed()));
}

// Each search sorts by the column it matches and caps the rows, 20 for names and 10 for documents,
// since it may run again at each character.
QString SqlDigitacaoVida(CaixaVida Caixa, const ModoVida& M, const QString& Texto) {
  const QString p = prefixoVida(Texto);
  switch (Caixa) {
    case CaixaVida::Nome:
      return SqlClientesVida(M, QStringLiteral("fantasia like ") + p + QStringLiteral(" Order by fantasia limit 0,20"));
    case CaixaVida::RazaoSocial:
      return SqlClientesVida(M, QStringLiteral("nome like ") + p + QStringLiteral(" Order by Nome limit 0,20"));
    case CaixaVida::Identidade:
      return SqlClientesVida(M,
                             QStringLiteral("identidade like ") + p + QStringLiteral(" Order by identidade limit 0,10"));
    case CaixaVida::Cpf:
      // The match goes by digits but the sort uses the column as stored, so rows with and without
      // punctuation may not come in plain numeric order.
      return SqlClientesVida(M, condicaoDocumentoVida(M, M.ColunaCpf, Texto, false) + QStringLiteral(" Order by ") +
                                    M.ColunaCpf + QStringLiteral(" limit 0,10"));
    case CaixaVida::Cnpj:
      return SqlClientesVida(M, condicaoDocumentoVida(M, M.ColunaCnpj, Texto, false) + QStringLiteral(" Order by ") +
                                    M.ColunaCnpj + QStringLiteral(" limit 0,10"));
    case CaixaVida::Codigo:
    case CaixaVida::Documento:
      break;
  }
  // Empty text means there is no statement to run; the caller has to test for it before opening a
  // query.
  return QString();
}

QString SqlEnterVida(CaixaVida Caixa, const ModoVida& M, const QString& Texto) {
  const QString p = prefixoVida(Texto);
  switch (Caixa) {
    case CaixaVida::Nome:
      // No row limit here, unlike the name search while typing: Enter lists every active customer
      // whose trade name starts with the text.
      return SqlClientesVida(M, QStringLiteral("Fantasia like ") + p);
    case CaixaVida::RazaoSocial:
      return SqlClientesVida(M, QStringLiteral(" nome like ") + p + QStringLiteral(" limit 0,10"));
    case CaixaVida::Cpf:
      return SqlClientesVida(M, condicaoDocumentoVida(M, M.ColunaCpf, Texto, false) + QStringLiteral(" limit 0,10"));
    case CaixaVida::Documento: {
      // The customer of each instalment's own company (else the first of the
      // name), with its record number: a join on the trade name alone listed
      // every shop's customer of that name for one instalment, and the row's
      // company (its terms, its limit) could not be told.
      QStringList campos;
      // The prefix is required: recpag has columns of the same names, such as recno, historico and
      // formapagamento, and a bare name would be ambiguous in the join.
      for (const QString& c : ColunasClienteVida().split(u',')) campos << QStringLiteral("cliente.") + c;
      // "distinct" folds a customer with several matching instalments into one row. M is not used
      // in this branch: it reads cliente whatever the mode and applies no active filter, so
      // inactive customers with a matching document are listed.
      return QStringLiteral("select distinct ") + campos.join(u',') + QStringLiteral(" from recpag inner ") +
             JuncaoClienteDaEmpresaSql(QStringLiteral("recpag")) +
             QStringLiteral(" where recpag.tipo='2' and recpag.documento like ") + p;
    }
    default:
      break;
  }
  return QString();
}

// Valor is quoted but Coluna goes into the statement as it is, so it must be a column name chosen
// by the code and never typed text.
QString SqlExatoVida(const ModoVida& M, const QString& Coluna, const QString& Valor) {
  return QStringLiteral("select ") + ColunasClienteVida() + QStringLiteral(" from ") + M.Tabela +
         QStringLiteral(" where ") + Coluna + u'=' + q(Valor.trimmed());
}

// With Exato true the comparison is "=", so part of a number finds nothing. In phone mode, or when
// the text has no digit, the typed text itself is compared.
QString SqlDocumentoExatoVida(const ModoVida& M, const QString& Coluna, const QString& Texto) {
  return QStringLiteral("select ") + ColunasClienteVida() + QStringLiteral(" from ") + M.Tabela +
         QStringLiteral(" where ") + condicaoDocumentoVida(M, Coluna, Texto, true);
}

bool BuscaDocumentoVida(const QString& Texto) {
  for (QChar c : Texto)
    if (c.isDigit()) return true;
  return false;
}

// One letter anywhere keeps the whole text: "ab-12" gives "AB-12". Without letters only the digits
// count: "12-3" gives "0000000123". Where InteiroDoTexto yields no value, the key is ten zeros.
QString CodigoVida(const QString& Texto) {
  const QString t = Texto.trimmed();
  for (QChar c : t)
    if (c.isLetter()) return t.toUpper();
  QString digitos;
  for (QChar c : t)
    if (c.isDigit()) digitos += c;
  return CompletaZeros(InteiroDoTexto(digitos).value_or(0), 10);
}

QString SqlParcelasVida(const ModoVida& M, const QString& Fantasia, const QString& Documento, const QDate& Hoje) {
  // The order of the cases matters: tipo 8 is tested first, so such an instalment reads 'Lista
  // Negra' whatever its due date. After that, due tomorrow gives 'A Vencer', due today 'Vence
  // Hoje' and due yesterday 'Vencido'. A null due date fails both comparisons and ends as
  // 'Vencido'.
  const QString hoje = dataSqlVida(Hoje);
  QString s = QStringLiteral(
                  "select recno,empresa,anexado,cliente,clienteconta,nf,historico,documento,datadocumento,"
                  "formapagamento,datavencimento,valorprevisto,valorreal,tipo,numerodocumento,datahoraatualizado,"
                  "operador,case when tipo=8 then 'Lista Negra' when datavencimento>") +
              hoje + QStringLiteral(" then 'A Vencer' when datavencimento=") + hoje +
              QStringLiteral(" then 'Vence Hoje' else 'Vencido' end situacao from recpag");
  // "limit 0,0" returns no rows but still describes the columns, so a prospect's list opens empty
  // with the same fields as a customer's.
  if (M.Potencial) return s + QStringLiteral(" limit 0,0");
  s += QStringLiteral(" where Cliente=") + q(Fantasia) + QStringLiteral(" and (Tipo=8 or Tipo=2) ");
  if (!Documento.trimmed().isEmpty()) s += QStringLiteral(" and Documento like ") + prefixoVida(Documento) + u' ';
  s += QStringLiteral(" order by DataVencimento");
  // Added after "order by", so the 100 rows kept are those with the earliest due dates.
  if (M.EhPadrao(Fantasia)) s += QStringLiteral(" limit 0,100");
  return s;
}

QString SqlPagosVida(const QString& Fantasia, const QString& Ordem, bool Ultimos) {
  // The status: days between payment and due date, four digits.
  const QString d = QStringLiteral("datediff(datapagamento,datavencimento)");
  // Paid 3 days early, the difference is -3 and the text 'Ótimo   = 0003'; paid 12 days late,
  // 'Atraso  = 0012'. The labels are padded to one width and the days to four digits, so the texts
  // line up and sort by days within a label.
  const QString status = QStringLiteral(",case when ") + d + QStringLiteral("<0 then concat('Ótimo   = ',lpad(-") + d +
                         QStringLiteral(",4,'0')) when ") + d +
                         QStringLiteral("=0 then 'Pontual = 0000' else concat('Atraso  = ',lpad(") + d +
                         QStringLiteral(",4,'0')) end situacao");
  const QString base = QStringLiteral(
                           "select recno,documento,datadocumento,formapagamento,datavencimento,valorprevisto,"
                           "datapagamento,valorreal") +
                       status + QStringLiteral(" from recpag where cliente=") + q(Fantasia) +
                       QStringLiteral(" and Tipo='4'");
  // A column name cannot be quoted as a value, so only names on this list reach "order by".
  // Anything else, the computed situacao included, falls back to datapagamento.
  static const QStringList ordens{QStringLiteral("documento"),      QStringLiteral("datadocumento"),
                                  QStringLiteral("formapagamento"), QStringLiteral("datavencimento"),
                                  QStringLiteral("valorprevisto"),  QStringLiteral("datapagamento"),
                                  QStringLiteral("valorreal")};
  const QString ordem = ordens.contains(Ordem.toLower()) ? Ordem.toLower() : QStringLiteral("datapagamento");
  // The 50 rows are the highest by the chosen column, so they are the latest payments only when
  // that is datapagamento. Rows with no amount received are left out here but kept in the full
  // list below.
  if (Ultimos) return base + QStringLiteral(" and valorreal>0 order by ") + ordem + QStringLiteral(" desc limit 0,50");
  return base + QStringLiteral(" order by ") + ordem;
}

QString SqlContatosVida(const QString& Fantasia) {
  return QStringLiteral("select * from contat where fantasia=") + q(Fantasia) + QStringLiteral(" order by contato");
}

QString SqlCreditosVida(const QString& Fantasia) {
  return QStringLiteral("select * from creditos where fantasia=") + q(Fantasia) +
         QStringLiteral(" order by data desc limit 0,100");
}

// The two lists overlap: a bonus of 50 with 20 used is below its value and above zero, so it shows
// both as available and as used.
QString SqlFidelidadeVida(const QString& Fantasia, bool Disponivel) {
  return QStringLiteral(
             "select recno,empresa,numero,dataprocessado,valorbonus,dataconverssao,valorutilizado,numeroutilizado "
             "from clientefidelidade where fantasia=") +
         q(Fantasia) +
         (Disponivel ? QStringLiteral(" and valorutilizado<valorbonus order by dataprocessado desc")
                     : QStringLiteral(" and valorutilizado>0 order by dataconverssao desc"));
}

// Pets hang on the customer's id, while the other account views go by the trade name; a renamed
// customer keeps them.
QString SqlPetsVida(const QString& IdCliente) {
  return QStringLiteral("select * from petanimal where id_cliente=") + q(IdCliente) + QStringLiteral(" order by nome");
}

// sum over no rows is null, which coalesce turns into 0. A failed query also returns 0.
Currency BonusUtilizadoVida(const SessaoPrograma& Sessao, const QString& Fantasia) {
  TZQuery z(Sessao.Rede);
  if (!AbreConsulta(&z, Sessao.Rede,
                    QStringLiteral("select coalesce(sum(valorutilizado),0) from clientefidelidade where fantasia=") +
                        q(Fantasia) + QStringLiteral(" and valorutilizado>0")))
    return 0;
  z.First();
  return z.Eof() ? 0 : z.Fields(0)->AsFloat();
}

// No active filter: an inactive customer still counts as existing. Prospects are not looked at.
bool ExisteClienteVida(const SessaoPrograma& Sessao, const QString& Fantasia) {
  return temLinhasVida(Sessao.Rede, QStringLiteral("select recno from cliente where fantasia=") + q(Fantasia) +
                       QStringLiteral(" limit 0,1"));
}

// database() limits the search to the schema the connection is using, so a table of the same name
// in another schema does not count.
bool ExisteTabelaVida(const SessaoPrograma& Sessao, const QString& Tabela) {
  return temLinhasVida(Sessao.Rede, QStringLiteral("select table_name from information_schema.tables where "
                                      "table_schema=database() and table_name=") +
                       q(Tabela));
}

QStringList ParcelasAindaDoCliente(const SessaoPrograma& Sessao, const QStringList& Recnos, const QString& Fantasia,
                                   QStringList& Outros) {
  QStringList numeros;
  for (const QString& r : Recnos) {
    bool ok = false;
    // Only parsed numbers enter the "in" list, which is joined as plain text. Writing them back
    // with QString::number also drops forms such as "007", so the text equals the recno read from
    // the row. Entries that are not numbers are skipped and do not go into Outros.
    const qint64 n = r.trimmed().toLongLong(&ok);
    if (ok) numeros << QString::number(n);
  }
  // "in ()" is a syntax error in SQL, so nothing is asked when no number is left.
  if (numeros.isEmpty()) return {};
  TZQuery z(Sessao.Rede);
  // The name is compared by the database and not in C++, so its rules on case and accents apply as
  // in SqlParcelasVida. coalesce makes an instalment with a null cliente count as another's. If
  // the query fails, the result is empty and Outros is not touched.
  if (!AbreConsultaParametros(&z, Sessao.Rede,
                              QStringLiteral("select recno,documento,coalesce(cliente=:c,0) as docliente from recpag "
                                             "where recno in (") +
                                  numeros.join(u',') + u')',
                              {{QStringLiteral("c"), Fantasia}}))
    return {};
  // The rows may come back in any order, so they are kept by recno and the loop below walks the
  // numbers in the order given.
  QHash<QString, bool> doCliente;
  QHash<QString, QString> documentos;
  for (z.First(); !z.Eof(); z.Next()) {
    const QString recno = z.FieldByName(QStringLiteral("recno"))->AsString();
    doCliente.insert(recno, z.FieldByName(QStringLiteral("docliente"))->AsInteger() == 1);
    documentos.insert(recno, z.FieldByName(QStringLiteral("documento"))->AsString());
  }
  QStringList ficam;
  for (const QString& n : numeros) {
    const auto d = doCliente.constFind(n);
    if (d == doCliente.cend()) continue;  // gone from the receivables: nothing to issue
    // A number given twice stays twice in the result, while each document enters Outros once.
    // Outros is added to and not cleared, so the caller passes it empty or with what it wants
    // kept.
    if (*d)
      ficam << n;
    else if (!Outros.contains(documentos.value(n)))
      Outros << documentos.value(n);
  }
  return ficam;
}

Currency SomaMarcasVida(const SessaoPrograma& Sessao, const QStringList& Marcas) {
  QStringList numeros;
  for (const QString& m : Marcas) {
    bool ok = false;
    const qint64 n = m.trimmed().toLongLong(&ok);
    if (ok) numeros << QString::number(n);
  }
  if (numeros.isEmpty()) return 0;
  // A record number marked twice counts twice, as the list holds it.
  Currency soma = 0;
  TZQuery z(Sessao.Rede);
  if (!AbreConsulta(&z, Sessao.Rede,
                    QStringLiteral("select recno,valorprevisto from recpag where recno in (") + numeros.join(u',') +
                        u')'))
    return 0;
  // "in" returns a row once however often its number is listed, so a sum in SQL would lose
  // repeats. Looking up each mark keeps them: marks 7, 7 and 9 worth 10, 10 and 5 give 25. A
  // record that no longer exists adds the default Currency.
  QHash<QString, Currency> valores;
  for (z.First(); !z.Eof(); z.Next())
    valores.insert(z.FieldByName(QStringLiteral("recno"))->AsString(),
                   z.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
  for (const QString& n : numeros) soma += valores.value(n);
  return soma;
}

// The fallback to M.Empresa is for a result without a row. A row found with a null company gives
// empty text through coalesce, not M.Empresa.
QString EmpresaClienteVida(TZConnection* Rede, const ModoVida& M, const QString& Recno) {
  if (M.Potencial || Recno.trimmed().isEmpty()) return M.Empresa;
  const QStringList linha = LinhaSql(Rede, QStringLiteral("select coalesce(empresa,'') from cliente where recno=:r"),
                                     {{QStringLiteral("r"), Recno.trimmed()}});
  return linha.isEmpty() ? M.Empresa : linha.first();
}

FigurasVida AnalisaCreditoVida(TZConnection* Rede, const QString& Fantasia, const QString& Empresa, Currency Limite) {
  FigurasVida f;
  f.Limite = Limite;
  const CreditoCliente c = CalculaCreditoClienteLido(Rede, Fantasia, Empresa);
  f.Corrigido = c.Cobrado;
  f.Aberto = c.Aberto;
  // The balance uses the charged debt and the red flag below the plain open one, so they can
  // differ: limit 1000, open 900 and charged 1050 give a balance of -50 with Vermelho false. A
  // zero limit never turns red, though its balance is minus the charged debt.
  f.SaldoCredito = Limite - f.Corrigido;
  f.Vermelho = Limite > 0 && Limite < f.Aberto;
  f.Aba = f.Aberto != 0 ? QStringLiteral("&1 - Pagamentos em Aberto ( Barra de Espaço Seleciona )")
                        : QStringLiteral("&1 - Nenhuma Pendência ( Barra de Espaço Seleciona )");
  return f;
}

QString TextoFiguraVida(Currency Valor) { return TextoDinheiro(Valor) + u' '; }

QString MultaVida(double MultaCliente, const QString& MultaAtual) {
  if (MultaCliente > 0) return FormatFloat(QStringLiteral("0.00"), MultaCliente);
  if (MultaCliente < 0) return QStringLiteral("0,00");
  // With no rate of the customer's own, a non-zero value already in the field is kept. Text that
  // is not a number counts as zero and is replaced by the setting.
  if (DecimalDoTexto(MultaAtual).value_or(0) == 0) return FloatToStr(MultaAtraso);
  return MultaAtual;
}

// Unlike the fine, this takes no current field value: a zero rate goes back to JurosMora each
// time.
QString JurosVida(double JurosCliente) {
  if (JurosCliente > 0) return FormatFloat(QStringLiteral("0.00"), JurosCliente);
  if (JurosCliente < 0) return QStringLiteral("0,00");
  return FloatToStr(JurosMora);
}

ClienteVida LeClienteVida(TDataSet* D) {
  ClienteVida c;
  c.Fantasia = campoVida(D, "fantasia");
  c.IdCliente = campoVida(D, "id_cliente");
  c.Codigo = campoVida(D, "codigo");
  c.Apelido = campoVida(D, "apelido");
  c.FoneComercial = campoVida(D, "fonecomercial");
  c.FormaPagamento = campoVida(D, "formapagamento");
  c.Vendedor = campoVida(D, "vendedor");
  c.Preco = campoVida(D, "preco");
  c.Atividade = campoVida(D, "atividade");
  // The blank test keeps "no due day" apart from a number: 5 becomes "05", while a blank would
  // otherwise read as zero and become "00".
  const QString venc = campoVida(D, "vencimento");
  c.Vencimento = venc.isEmpty() ? QString() : CompletaZeros(qint64(numeroVida(D, "vencimento")), 2);
  c.TipoCli = campoVida(D, "tipocli");
  c.Limite = numeroVida(D, "limitecredito");
  c.Multa = numeroVida(D, "multa");
  c.Juros = numeroVida(D, "juros");
  c.DiasBloqueio = int(numeroVida(D, "diasbloqueio"));
  return c;
}

// A blank setting refuses no one; otherwise the types must be equal, case included, apart from
// outer spaces.
bool ForaDoPerfilVida(const QString& TipoCli) {
  return !VidaExibirTipoCliente.trimmed().isEmpty() && TipoCli.trimmed() != VidaExibirTipoCliente.trimmed();
}

// The checks run in order and the first refusal ends them, so a customer with old debts and an
// exceeded limit needs two releases. Only the negative limit empties Escolha; the other refusals
// set Liberado to "F" and leave its fields as they were, so callers must go by the return value.
bool LiberaEscolhaVida(const SessaoPrograma& Sessao, int Cor, const ClienteVida& C, const ModoVida& M, const FigurasVida& F, const QString& Rotulo,
                       const QString& NomeCaixa, TClienteEscolhido& Escolha) {
  const QString atencao = QStringLiteral("Atenção");
  // 1. A negative limit refuses every sale.
  if (C.Limite < 0) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não é possível fazer Vendas para este [") + Rotulo +
                       QStringLiteral("] pois ele está com limite de Crédito Negativo !!!"),
                   atencao, QStringLiteral("OK"), 0, clRed, 0, 0);
    Escolha.Limpa();
    Escolha.Liberado = QStringLiteral("F");
    return false;
  }
  const QString fim = QStringLiteral(". Será necessário entrar com a Senha do Supervisor ou desistir da Operação. "
                                     "Tecle (Enter) !!!");
  // The day comes from the server, so a wrong clock on the workstation does not move the overdue
  // limit. The format has to match the text AgoraServidor returns.
  const QDate hoje = QDate::fromString(AgoraServidor(Sessao.Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
  // With no tolerance in the settings or on the customer, ordinary overdue instalments are not
  // checked at all; only tipo 8 asks for a release.
  if (DiasAtrasoBloqueio <= 0 && C.DiasBloqueio <= 0) {
    // 2. Lost funds, only without tolerated days. (Each release's text is its
    // detail, which its log writes, also for a refused attempt.)
    if (temLinhasVida(Sessao.Rede, QStringLiteral("select recno from recpag where Cliente=") + q(C.Fantasia) +
                      QStringLiteral(" and Tipo=8 limit 0,1"))) {
      MostraMensagem(Sessao.Apelido() + QStringLiteral(" [") + Rotulo +
                         QStringLiteral("] com pendência Financeira em Fundos Perdidos . Será necessário entrar com a "
                                        "Senha do Supervisor ou desistir da Operação. Tecle (Enter) !!!"),
                     QStringLiteral("Cliente em Débito !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
      if (!LiberacaoSupervisor(QStringLiteral("Liberação de Cliente"), QStringLiteral("Supervisor"), QString(), 1,
                               Cor, 0,
                               QStringLiteral("Liberada Venda / Pedido para o Cliente(a) ") + C.Fantasia +
                                   QStringLiteral(" Fundos Perdidos !!!"))) {
        Escolha.Liberado = QStringLiteral("F");
        return false;
      }
    }
  } else {
    // 3. Debts overdue beyond the tolerated days.
    const int dias = C.DiasBloqueio > 0 ? C.DiasBloqueio : DiasAtrasoBloqueio;
    // The comparison is strict: with 10 tolerated days, an instalment due 10 days ago passes and
    // one due 11 days ago asks for the release. One such row is enough, hence the limit of 1.
    if (temLinhasVida(Sessao.Rede, QStringLiteral("select recno from recpag where Cliente=") + q(C.Fantasia) +
                      QStringLiteral(" and (Tipo=2 or Tipo=8) and DataVencimento<") +
                      dataSqlVida(hoje.addDays(-dias)) + QStringLiteral(" limit 0,1"))) {
      // The setting may name another right for this release; a blank one falls back to the
      // supervisor, and the message's wording follows the same choice.
      const QString chave = DireitoLiberacao.trimmed().isEmpty() ? QStringLiteral("Supervisor") : DireitoLiberacao;
      MostraMensagem(Sessao.Apelido() + QStringLiteral(" [") + NomeCaixa +
                         QStringLiteral("] com pendência Financeira em aberto maior que a qtde de dias Suportavel "
                                        "que é = ") +
                         QString::number(dias) +
                         (chave.toUpper() == u"SUPERVISOR"
                              ? fim
                              : QStringLiteral(". Será necessário entrar com a Senha de liberação ou desistir da "
                                               "Operação. Tecle (Enter) !!!")),
                     QStringLiteral("Cliente em Débito !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
      if (!LiberacaoSupervisor(QStringLiteral("Liberação de Cliente"), chave, QString(), 1,
                               Cor, 0,
                               QStringLiteral("Liberada Venda / Pedido para o Cliente(a) ") + C.Fantasia)) {
        Escolha.Liberado = QStringLiteral("F");
        return false;
      }
    }
  }
  // Set explicitly because Escolha may still carry "F" from an earlier refused attempt.
  Escolha.Liberado = QStringLiteral("T");
  // 5. The credit limit, only in the contexts that sell on credit.
  const bool contexto =
      !M.Contexto.isEmpty() && QStringLiteral("agenda,movimento,oficina,pet").contains(M.Contexto);
  // The empty context is ruled out beforehand because every text contains the empty one. The
  // comparison takes the plain open balance, not the charged one, and equality passes: limit 500
  // with 500 open goes on. A zero limit means no ceiling.
  if (contexto && C.Limite > 0 && F.Aberto > C.Limite) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(" [") + Rotulo +
                       QStringLiteral("] com Limite de crédito estourado !!! Para resolver execute de uma das formas "
                                      "abaixo:\n\n 1 - Aumente o Limite de Crédito do cliente.\n 2 - Efetive algum "
                                      "pagamento Pendente.\n 3 - Entre com senha de Supervisor no Pagamento para "
                                      "Liberar.\n 4 - Se a Venda for feita com forma de Pagamento Dinheiro ou uma "
                                      "Forma vista ou com dias para receber = zero, conforme consta na tabela de "
                                      "Forma de Pagamento !!! Tecle (Enter) !!!"),
                   QStringLiteral("Limite Excedido !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    // With this setting on, an exceeded limit is final: the message is shown and no release is
    // offered.
    if (vidasenhacredito) {
      Escolha.Liberado = QStringLiteral("F");
      return false;
    }
    if (!LiberacaoSupervisor(QStringLiteral("Liberação de Limite de crédito"), QStringLiteral("caixaliberalimite"),
                             QString(), 1, Cor, 0,
                             QStringLiteral("Liberada venda com limite de crédito estourado cliente ") + C.Fantasia)) {
      Escolha.Liberado = QStringLiteral("F");
      return false;
    }
    Escolha.Liberado = QStringLiteral("T");
  }
  return true;
}

// An empty setting blocks nobody; without that test it would equal the blank activity of customers
// who have none. The comparison is exact, case included.
bool AtividadeLiberadaVida(const SessaoPrograma& Sessao, const QString& Atividade) {
  if (AtividadeBloqueio.isEmpty() || AtividadeBloqueio != Atividade) return true;
  MostraMensagem(Sessao.Apelido() + QStringLiteral(", este cliente está com Atividade Bloqueada na Configuração, não "
                                                "será possível efetivar Transação !!!"),
                 QStringLiteral("Atenção..."), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return false;
}

// E.Liberado is left alone, so the outcome LiberaEscolhaVida stored survives the publishing.
void PublicaEscolhaVida(const ClienteVida& C, const ModoVida& M, Currency SaldoCredito, const QString& Animal,
                        TClienteEscolhido& E) {
  // At the cent, as the header shows it (a charged debt may carry fractions of it).
  E.CreditoDisponivel = E.SaldoDisponivel = ArredondaDinheiro(SaldoCredito);
  E.LimiteCredito = C.Limite;
  E.Animal = Animal;
  E.Codigo = C.Codigo;
  E.Nome = C.Fantasia;
  // Both ids are emptied before one is set, so a reused E cannot hold a customer's id and a
  // prospect's at once; callers can tell the kind by which one is filled.
  E.IdCliente.clear();
  E.IdClientePotencial.clear();
  (M.Potencial ? E.IdClientePotencial : E.IdCliente) = C.IdCliente;
  E.Apelido = C.Apelido;
  E.FoneComercial = C.FoneComercial;
  E.FormaPagamento = C.FormaPagamento;
  E.Vendedor = C.Vendedor;
  E.Preco = C.Preco;
  E.Atividade = C.Atividade;
  E.Vencimento = C.Vencimento;
}
