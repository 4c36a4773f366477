/*
 * Supplies the rules behind an e-mail composing screen: which addresses to offer, whether a
 * message may be sent, how the account settings are stored and what the HTML page of a document
 * contains. Lookups go through linhasCompositor, where a failing statement counts as no rows, so a
 * missing table shortens a list or a page instead of stopping it. Offers are written as "name
 * [tag] < address >" and EnderecoDaOfertaEmail takes the address out of that form again. The page
 * builders share one head and one foot, and texts from the database or the request are escaped
 * before they enter the markup. Saving the settings compares three states of the account: as read,
 * as edited and as stored now.
 */
#include "organizer/GrEmailEnviarRegras.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariant>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/ConflitoAlteracao.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/EmailHtml.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "reports/PrGenRegras.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/EntradasDoDocumento.h"

namespace {

using ValoresCompositor = ValoresOrganizador;

// The rows, none when the statement fails (a table the installation does not have).
QList<QStringList> linhasCompositor(TZConnection* rede, const QString& sql, const ValoresCompositor& valores) {
  try {
    return LinhasOrganizador(rede, sql, valores);
  } catch (const EDatabaseError&) {
    return {};
  }
}

// The "<" and ">" around the address are what EnderecoDaOfertaEmail searches for, so a change of
// this form must be made in both. The address goes out trimmed and in lower case.
QString ofertaCompositor(const QString& nome, const QString& tag, const QString& email) {
  return PrimeiraMaiuscula(nome) + tag + QStringLiteral("< ") + email.trimmed().toLower() + QStringLiteral(" >");
}

// Adds the offers of the rows (e-mail in column e, name in column n).
void ofereceCompositor(QStringList& ofertas, const QList<QStringList>& linhas, const QString& tag, int e = 0,
                       int n = 1) {
  // A row without an address gives no offer. The defaults fit statements that select the e-mail
  // first and the name second; others pass their own column numbers.
  for (const QStringList& l : linhas)
    if (!l.value(e).trimmed().isEmpty()) ofertas << ofertaCompositor(l.value(n), tag, l.value(e));
}

// Short name because the page builders call it on nearly every value. It must be applied once per
// text: a second pass would turn "&lt;" into "&amp;lt;".
QString h(const QString& t) { return t.toHtmlEscaped(); }

// An amount of the columns' four places at the cent, half a cent away from
// zero: taken to the money type first (1,005 in double is 1,00499…).
QString doisDecimaisEmail(double v) { return TextoDinheiroSemMilhares(Currency(v)); }


}  // namespace

// Collects the offers from the document's seller first, then from the first register that knows
// the name: customers, then prospects, then suppliers. A hit in one register ends the search, so a
// name present in two of them is offered from the earlier one. Duplicates are not removed: a
// seller named both on the document and in the customer's record appears twice, with different
// tags.
QStringList EnderecosConhecidosEmail(TZConnection* Rede, const QString& Cliente, const QString& Vendedor,
                                     const QString& Empresa) {
  QStringList o;
  // The same name is looked up as a seller and, when a second tag is given, as a reseller too; an
  // empty second tag skips the reseller query.
  const auto vendedores = [&](const QString& nome, const QString& tagVendedor, const QString& tagRevenda) {
    ofereceCompositor(o, linhasCompositor(Rede, QStringLiteral("select email,nome from vendedor where nome=:n"),
                                          {{QStringLiteral("n"), nome}}),
                      tagVendedor);
    if (!tagRevenda.isEmpty())
      ofereceCompositor(o,
                        linhasCompositor(Rede, QStringLiteral("select email,fantasia from revenda where fantasia=:n"),
                                         {{QStringLiteral("n"), nome}}),
                        tagRevenda);
  };
  const auto indicador = [&](const QString& nome) {
    ofereceCompositor(o, linhasCompositor(Rede, QStringLiteral("select email,indicacao from indica where indicacao=:n"),
                                          {{QStringLiteral("n"), nome}}),
                      QStringLiteral(" [Indicador] "));
  };
  if (!Vendedor.isEmpty())
    vendedores(Vendedor, QStringLiteral(" [vendedor associado] "), QStringLiteral(" [Revenda associada] "));
  // Without a customer the list holds at most the offers of the document's seller.
  if (Cliente.isEmpty()) return o;
  const ValoresCompositor nome{{QStringLiteral("n"), Cliente}};
  // The customer of the document's company, else the first entered of the name:
  // another shop's customer of the name would offer its own e-mail and seller.
  const QList<QStringList> cliente = linhasCompositor(
      Rede, QStringLiteral("select fantasia,email,vendedor,indicacao from cliente where fantasia=:n") + EmpresaPrimeiroSql(),
      {{QStringLiteral("n"), Cliente}, {QStringLiteral("empresa"), Empresa}});
  if (!cliente.isEmpty()) {
    const QStringList c = cliente.first();
    // A customer with neither e-mail nor seller ends the search here: his contacts and his
    // referrer are not read, and the prospects and suppliers are not tried.
    if (c.value(1).trimmed().isEmpty() && c.value(2).trimmed().isEmpty()) return o;
    // The row selected has the name in column 0 and the e-mail in column 1, the reverse of the
    // defaults, hence the explicit numbers.
    ofereceCompositor(o, {c}, QStringLiteral(" [email principal] "), 1, 0);
    if (!c.value(2).trimmed().isEmpty())
      vendedores(c.value(2).trimmed(), QStringLiteral(" [vendedor cad cliente] "), QStringLiteral(" [Revenda] "));
    // Contacts are found by the customer's name alone. Each is offered as "contact - sector", so
    // several people of one customer can be told apart.
    for (const QStringList& ct : linhasCompositor(
             Rede, QStringLiteral("select email,contato,setor,fantasia from contat where fantasia=:n"), nome))
      if (!ct.value(0).trimmed().isEmpty())
        o << ofertaCompositor(ct.value(1) + QStringLiteral(" - ") + ct.value(2), QStringLiteral(" [Contato Cliente] "),
                              ct.value(0));
    if (!c.value(3).trimmed().isEmpty()) indicador(c.value(3).trimmed());
    return o;
  }
  const QList<QStringList> potencial = linhasCompositor(
      Rede, QStringLiteral("select email,vendedor,indicacao,fantasia from clipot where fantasia=:n"), nome);
  // Unlike a customer, a prospect counts only with an e-mail of its own. One without it falls
  // through to the suppliers, even if it has a seller or a referrer.
  if (!potencial.isEmpty() && !potencial.first().value(0).trimmed().isEmpty()) {
    const QStringList c = potencial.first();
    ofereceCompositor(o, {c}, QStringLiteral(" [email principal] "), 0, 3);
    // The empty tag leaves out the reseller lookup for a prospect's seller.
    if (!c.value(1).trimmed().isEmpty()) vendedores(c.value(1).trimmed(), QStringLiteral(" [vendedor] "), QString());
    if (!c.value(2).trimmed().isEmpty()) indicador(c.value(2).trimmed());
    return o;
  }
  // Last resort: an unknown name simply gives no rows here, and the list keeps whatever the
  // document's seller contributed.
  ofereceCompositor(o,
                    linhasCompositor(Rede, QStringLiteral("select email,fantasia from fornec where fantasia=:n"), nome),
                    QStringLiteral(" [email principal] "));
  return o;
}

// Gives the text between the first "<" and the next ">" after it, trimmed: "Ana [Contato Cliente]
// < x >" gives "x". A text lacking either sign gives an empty string, so an address typed without
// them is not recognised.
QString EnderecoDaOfertaEmail(const QString& Oferta) {
  const qsizetype a = Oferta.indexOf(u'<'), f = Oferta.indexOf(u'>', a + 1);
  if (a < 0 || f < 0) return {};
  return Oferta.mid(a + 1, f - a - 1).trimmed();
}

// Addresses are separated by ";" without a blank: "a" and then "b" give "a;b". The first one takes
// no separator, and an address already in the field is added again.
QString AcrescentaEnderecoEmail(const QString& Campo, const QString& Endereco) {
  const QString c = Campo.trimmed();
  return c.isEmpty() ? Endereco : c + u';' + Endereco;
}

// Describes each address book by table, name column, search caption, picture and column title.
// SqlAgendaEmail builds its statement from the first two, so they must be real database names.
AgendaEmail AgendaDoTipoEmail(TipoAgendaEmail Tipo) {
  switch (Tipo) {
    case TipoAgendaEmail::Cliente:
      return {QStringLiteral("cliente"), QStringLiteral("fantasia"), QStringLiteral("Nome para pesquisa de Cliente"),
              QStringLiteral("\\bmp\\cliente.bmp"), QStringLiteral("Nome Fantasia")};
    case TipoAgendaEmail::Amigos:
      return {QStringLiteral("amigos"), QStringLiteral("nome"), QStringLiteral("Nome para pesquisa de Parceiro"),
              QStringLiteral("\\bmp\\smile.bmp"), QStringLiteral("Nome")};
    case TipoAgendaEmail::Fornecedor:
      return {QStringLiteral("fornec"), QStringLiteral("fantasia"), QStringLiteral("Nome para pesquisa de Fornecedor"),
              QStringLiteral("\\bmp\\fornec.bmp"), QStringLiteral("Nome Fantasia")};
    case TipoAgendaEmail::Vendedor:
      return {QStringLiteral("vendedor"), QStringLiteral("nome"), QStringLiteral("Nome para pesquisa de Vendedor"),
              QStringLiteral("\\bmp\\vendedor.bmp"), QStringLiteral("Nome")};
    case TipoAgendaEmail::Potencial:
      return {QStringLiteral("clipot"), QStringLiteral("fantasia"), QStringLiteral("Nome para pesquisa de Potencial"),
              QStringLiteral("\\bmp\\clipot.bmp"), QStringLiteral("Nome Fantasia")};
    case TipoAgendaEmail::Indicador:
      return {QStringLiteral("indica"), QStringLiteral("indicacao"), QStringLiteral("Nome para pesquisa de Indicador"),
              QStringLiteral("\\bmp\\indicador.bmp"), QStringLiteral("Indicador")};
  }
  // Reached only by a value outside the enumeration; the result then has empty texts.
  return {};
}

QString SqlAgendaEmail(TipoAgendaEmail Tipo) {
  const AgendaEmail a = AgendaDoTipoEmail(Tipo);
  // For customers this reads "select fantasia,email from cliente where fantasia like :nome order
  // by fantasia". The names come from the fixed table above, while the typed text travels as
  // parameter nome, filled with FiltroAgendaEmail.
  return QStringLiteral("select %1,email from %2 where %1 like :nome order by %1").arg(a.CampoNome, a.Tabela);
}

// The wildcard stands only at the end, so the search finds names that begin with the typed text,
// not those that contain it further on.
QString FiltroAgendaEmail(const QString& Digitado) { return MaiusculoSemAspas(Digitado) + u'%'; }

QString SqlContatosAgendaEmail() {
  return QStringLiteral("select contato,email,fantasia from contat where fantasia=:fantasia");
}

// The first failing test decides the refusal, so the order is the order in which the user is led
// through the fields. Each refusal carries the message and the name of the field concerned; an
// empty one means the message may go.
RecusaCompositor ConfereEnvioCompositor(const EnvioCompositor& e, const QString& Apelido) {
  if (!e.Conectado)
    return {Apelido + QStringLiteral(", você não está conectado a Intenet !!!"), QStringLiteral("Assunto")};
  if (e.Destino.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", o destino deve ser preenchido !!!"), QStringLiteral("EdDestino")};
  if (e.Assunto.trimmed().isEmpty())
    return {QStringLiteral("O Assunto deve ser Preenchido !!!"), QStringLiteral("Assunto")};
  if (e.Assinatura.trimmed().isEmpty())
    return {QStringLiteral("Você tem que definir em direitos do usuário o email de retorno em caso do destinatário "
                           "do email queira retornar [assinatura do email], fale com seu supervisor !!!"),
            QStringLiteral("EmailAssinatura")};
  const ContaEmail& c = e.Conta;
  // The account name may be missing if the user has an e-mail of his own, but password, server and
  // port have no such substitute. The password is tested untrimmed, because blanks may belong to
  // it.
  if ((c.Conta.trimmed().isEmpty() && e.EmailUsuario.trimmed().isEmpty()) || c.Senha.isEmpty() ||
      c.Servidor.trimmed().isEmpty() || c.Porta.trimmed().isEmpty()) {
    const QString texto = Apelido +
                          QStringLiteral(" você tem que cadastrar os dados da configuração do email [servidor SMTP, "
                                         "conta, porta e senha de acesso ao provedor de email global ou do usuário "
                                         "em direitos] antes de Enviar");
    // Both answers share the same text. A user allowed to configure is pointed to the server field
    // with the flag set; the others are told to ask the supervisor and stay at the destination.
    if (e.PodeConfigurar) return {texto + QStringLiteral(" !!!"), QStringLiteral("DbServidor"), true};
    return {texto + QStringLiteral(" , fale com seu supervisor !!!"), QStringLiteral("EdDestino")};
  }
  return {};
}

ContaEmail AssimilaConfigEmail(TZConnection* Rede) {
  // Must come before the read, so that whatever it stores is already in the account returned.
  GuardaPortaEmailPadrao(Rede);
  return LeContaEmail(Rede);
}

namespace {
// The account's columns as the settings panel shows them: the password in
// clear, the accepted certificate only with the server it belongs to.
ValoresColunas colunasContaEmail(const ContaEmail& c) {
  // The read, edited and stored accounts all pass through this function, so they are compared in
  // the same trimmed form and a stray blank around the server does not count as a change.
  const QString servidor = c.Servidor.trimmed();
  // An exception without a server name is taken as belonging to the current server. If the
  // certificate was accepted for server A and the panel now holds server B, both exception columns
  // come out blank, so the acceptance does not carry over to B.
  const bool doServidor = c.ExcecaoServidor.trimmed().isEmpty() ||
                          c.ExcecaoServidor.trimmed().compare(servidor, Qt::CaseInsensitive) == 0;
  const QString sha = doServidor ? c.ExcecaoSha256.trimmed() : QString();
  return {{QStringLiteral("emailporta"), c.Porta.trimmed()},
          {QStringLiteral("conta"), c.Conta.trimmed()},
          {QStringLiteral("senha"), c.Senha},
          {QStringLiteral("servidor"), servidor},
          {QStringLiteral("emailprotocolossl"), c.Protocolo},
          {QStringLiteral("emailexcecaoservidor"), sha.isEmpty() ? QString() : servidor},
          {QStringLiteral("emailexcecaosha256"), sha}};
}
}  // namespace

void GravaConfigEmail(TZConnection* Rede, const QString& Apelido, const ContaEmail& c, const ContaEmail& Lida) {
  // Declared outside the posting because the warning is given after it has ended; a message box
  // inside would keep the row locked while the user reads.
  ConflitosColunas conflitos;
  ExecutaLancamento(
      [&] {
        // If the block is run again, conflicts found by the earlier run must not be told.
        conflitos.clear();
        // The stored account, held until the commit, read as the panel reads it.
        linhasCompositor(Rede, QStringLiteral("select emailporta from configgeral limit 0,1 for update"), {});
        // Read after the locking select, so no other workstation can change the account between
        // this comparison and the update.
        const ValoresColunas gravado = colunasContaEmail(LeContaEmail(Rede));
        // Only what the user changed since the panel showed the account: a
        // column he left alone keeps what another workstation stored meanwhile.
        const GravacaoDeColunas g = ColunasParaGravar(colunasContaEmail(Lida), colunasContaEmail(c), gravado);
        // AtribuicoesDasColunas gives the "column=:parameter" parts and fills v with their values.
        // Sealing comes after the comparison, which needs the password in clear on all sides; an
        // emptied password is stored empty, not sealed.
        ParametrosSql v;
        const QStringList sets = AtribuicoesDasColunas(g.Colunas, v);
        // The password is stored sealed.
        for (ParametroSql& p : v)
          if (p.Nome == u"senha" && !p.Valor.toString().isEmpty()) p.Valor = ProtegeSegredo(Rede, p.Valor.toString());
        conflitos = g.Conflitos;
        // The password's conflict is marked hidden, so that the warning can tell of it without
        // showing its value.
        for (ConflitoColuna& k : conflitos) k.Oculto = k.Nome == u"senha";
        // With nothing changed there is no assignment, and an update with an empty set list would
        // be a syntax error.
        if (!sets.isEmpty())
          ExecutaSqlLancamento(QStringLiteral("update configgeral set ") + sets.join(u','), v, Rede);
      },
      Rede);
  AvisaConflitosAlteracao(nullptr, Apelido, QStringLiteral("a configuração do e-mail"), conflitos);
}

QStringList ModosSslEmail() {
  return {QStringLiteral("Não usar"), QStringLiteral("Implicit (TLS Connection)"),
          QStringLiteral("Explicit (STARTTLS)")};
}

namespace {

// Opens html and body, which rodapeNotaEmail closes; a page must use the two together, including
// when it ends early.
QStringList cabecaNotaEmail() {
  return {QStringLiteral("<html>"),
          QStringLiteral("<head>"),
          QStringLiteral("<title>Nota Simples</title>"),
          QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
          QStringLiteral("</head>"),
          QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")};
}

QStringList rodapeNotaEmail() {
  return {QStringLiteral("<table border=\"0\" width=\"632\"><tr><td><font size=\"1\">"), prgen::CreditoHtml(),
          QStringLiteral("</font></td></tr></table>"), QStringLiteral("</body>"), QStringLiteral("</html>")};
}

}  // namespace

QStringList PaginaEmailDireto(const QString& Texto) {
  // Escaping comes before the line breaks are put in, otherwise the "<br>" itself would be
  // escaped. The text "a<b", a new line and "c" become "a&lt;b<br>c".
  QString corpo = h(Texto);
  corpo.replace(u'\n', QStringLiteral("<br>"));
  return cabecaNotaEmail() +
         QStringList{QStringLiteral("<table border=\"1\" width=\"632\"><tr><td><font face=\"Arial\" size=\"2\"><b>--"
                                    "</b>") +
                         corpo + QStringLiteral("</font></td></tr></table>")} +
         rodapeNotaEmail();
}

// Pairs a document's header table with its item table, ignoring case. An unknown name gives an
// empty string, which NotaSimplesEmail uses to refuse the table.
QString TabelaItensEmail(const QString& Tabela) {
  static const QList<QPair<QString, QString>> itens = {{QStringLiteral("venda"), QStringLiteral("vendadet")},
                                                       {QStringLiteral("movihst"), QStringLiteral("dethst")},
                                                       {QStringLiteral("os"), QStringLiteral("osdet")},
                                                       {QStringLiteral("oshst"), QStringLiteral("osdethst")},
                                                       {QStringLiteral("producao"), QStringLiteral("produtos")}};
  for (const auto& [cab, det] : itens)
    if (cab == Tabela.toLower()) return det;
  return {};
}

// Builds the page of a document from top to bottom: company and number, customer, items, vehicle,
// remarks, payments and totals. An unknown table or a failing header query gives a page with only
// head and foot. A failure in a later section leaves out that section or its remaining rows and
// the page goes on.
QStringList NotaSimplesEmail(TZConnection* Rede, const PedidoNotaSimples& p, const QString& Moeda) {
  const QString tabela = p.Tabela.toLower();
  const QString itens = TabelaItensEmail(tabela);
  QStringList l = cabecaNotaEmail();
  // The table names are joined into the statements as text, since a parameter cannot stand for a
  // table. This test limits them to the pairs listed in TabelaItensEmail and has to stay ahead of
  // the queries.
  if (itens.isEmpty()) return l + rodapeNotaEmail();
  // The order of the items is a list of the item table's columns, given by the
  // calling screen; anything else is not put into the statement.
  static const QRegularExpression ordemValida(QStringLiteral("^[A-Za-z0-9_]+( (asc|desc))?(, *[A-Za-z0-9_]+( "
                                                             "(asc|desc))?)*$"),
                                              QRegularExpression::CaseInsensitiveOption);
  // "codigo desc, recno" is accepted as given. An expression such as "sum(total)", an empty text
  // or a blank before the comma does not match, and the items are then ordered by recno.
  const QString ordem = ordemValida.match(p.OrdemItens.trimmed()).hasMatch() ? p.OrdemItens.trimmed()
                                                                               : QStringLiteral("recno");
  TZQuery cab(Rede);
  cab.SQL.SetText(QStringLiteral("select * from ") + tabela + QStringLiteral(" where empresa=:e and numero=:n"));
  cab.ParamByName(QStringLiteral("e"))->SetAsString(p.Empresa);
  cab.ParamByName(QStringLiteral("n"))->SetAsString(p.Numero);
  try {
    cab.Open();
  } catch (const EDatabaseError&) {
    return l + rodapeNotaEmail();
  }
  // The header tables do not share one set of columns, so fields are looked up by name and a
  // column that is absent reads as empty text instead of raising an error.
  const auto v = [&](TDataSet& d, const char* campo) {
    TField* f = d.FindField(QLatin1String(campo));
    return f ? f->AsString().trimmed() : QString();
  };
  // The same for amounts: an absent column counts as zero.
  const auto n = [&](TDataSet& d, const char* campo) {
    TField* f = d.FindField(QLatin1String(campo));
    return f ? f->AsFloat() : 0.0;
  };
  // A null date prints as nothing; without the test it would be converted as if it were a date.
  const auto data = [&](TDataSet& d, const char* campo) {
    TField* f = d.FindField(QLatin1String(campo));
    return f && !f->IsNull() ? DataParaTexto(f->AsDateTime()) : QString();
  };
  // The name on the document is used again below: to find the customer's record, to print when
  // there is none, and to match the vehicle's owner.
  const QString cliente = v(cab, "cliente");
  // The customer of the document's company, else the first of that name.
  const QStringList nomes =
      linhasCompositor(Rede, QStringLiteral("select fantasia,nome from cliente where fantasia=:c") + EmpresaPrimeiroSql(),
                       {{QStringLiteral("c"), cliente}, {QStringLiteral("empresa"), p.Empresa}})
          .value(0);
  // When no row is found, value(0) gives an empty list and its own value(n) an empty string, so
  // the company's three lines are printed blank.
  const QStringList empresa = linhasCompositor(
      Rede,
      QStringLiteral("select EmpresaNomeCompleto,VendaMensagem,VendaDados from empresa where descricao=:e limit 0,1"),
      {{QStringLiteral("e"), p.Empresa}})
                                  .value(0);
  // Header: the company on the left, the title, number and date on the right.
  l << QStringLiteral("<table border=\"1\" width=\"631\"><tr>")
    << QStringLiteral("<td align=\"center\"><font face=\"Arial\" size=\"3\">") + h(empresa.value(0)) +
           QStringLiteral("<br>") + h(empresa.value(1)) + QStringLiteral("<br>") + h(empresa.value(2)) +
           QStringLiteral("</font></td>")
    << QStringLiteral("<td align=\"center\"><font face=\"Arial\" size=\"2\">") + h(p.Titulo) + QStringLiteral("<br>") +
           h(p.Numero) + QStringLiteral("<br>Data: ") + h(data(cab, "DATA")) + QStringLiteral("</font></td>")
    << QStringLiteral("</tr></table>");
  // Customer.
  const QString razao = nomes.value(1).trimmed();
  // The legal name is printed only when it differs from the trade name, and the row is then 48
  // high instead of 30 to hold the second line.
  const bool outraRazao = !razao.isEmpty() && razao != nomes.value(0).trimmed();
  l << QStringLiteral("<table border=\"1\" width=\"632\"><tr height=\"%1\">").arg(outraRazao ? 48 : 30)
    << QStringLiteral("<td><font face=\"Arial\" size=\"2\">Nome: ") + h(nomes.value(0).isEmpty() ? cliente : nomes.value(0)) +
           (outraRazao ? QStringLiteral("<br>Raz&atilde;o Social : ") + h(razao) : QString()) +
           QStringLiteral("</font></td>")
    << QStringLiteral("<td><font face=\"Arial\" size=\"2\">ATT: ") + h(p.Atencao) + QStringLiteral("</font></td>")
    << QStringLiteral("</tr></table>");
  // Items.
  l << QStringLiteral("<table border=\"1\" width=\"632\"><tr><td>C&oacute;d</td><td>Descri&ccedil;&atilde;o</td>"
                      "<td>UN</td><td>Qtde</td><td>Pre&ccedil;o") +
           h(Moeda) + QStringLiteral("</td><td>%Desc</td><td>Pagar ") + h(Moeda) + QStringLiteral("</td></tr></table>");
  TZQuery det(Rede);
  // The item table name and the order were both checked above; company and number go as
  // parameters.
  det.SQL.SetText(QStringLiteral("select * from ") + itens +
                  QStringLiteral(" where Empresa=:e and Numero=:n order by ") + ordem);
  det.ParamByName(QStringLiteral("e"))->SetAsString(p.Empresa);
  det.ParamByName(QStringLiteral("n"))->SetAsString(p.Numero);
  try {
    det.Open();
    for (; !det.Eof(); det.Next()) {
      // The detailed description takes the place of the short one whenever it is filled.
      QString descricao = v(det, "DETALHADA").isEmpty() ? v(det, "descricao") : v(det, "DETALHADA");
      // For numbers beginning with "OR" the lot column is shown as a term: a lot of "10 dias" adds
      // "( Prazo:10 dias )" to the description.
      if (p.Numero.startsWith(QLatin1String("OR")) && !v(det, "lote").isEmpty())
        descricao += QStringLiteral("( Prazo:") + v(det, "lote") + QStringLiteral(" )");
      // Each item is a table of its own, as is the heading row. Quantity and discount are printed
      // as the database gives them, while price and total are brought to two decimals.
      l << QStringLiteral("<table border=\"1\" width=\"632\"><tr><td>") + h(v(det, "codigo")) +
               QStringLiteral("</td><td>") + h(descricao) + QStringLiteral("</td><td>") + h(v(det, "unidade")) +
               QStringLiteral("</td><td>") + h(v(det, "QTDE")) + QStringLiteral("</td><td>") +
               doisDecimaisEmail(n(det, "PRECOVENDA")) + QStringLiteral("</td><td>") + h(v(det, "DESCONTO")) +
               QStringLiteral("</td><td align=\"right\">") + doisDecimaisEmail(n(det, "TOTAL")) +
               QStringLiteral("</td></tr></table>");
    }
  } catch (const EDatabaseError&) {
  }
  // Vehicle.
  if (!p.Placa.trimmed().isEmpty()) {
    // The vehicle must match both the plate and the document's customer; a plate registered to
    // someone else prints no vehicle section.
    const QList<QStringList> carro = linhasCompositor(
        Rede,
        QStringLiteral("select placa,marca,ano,modelo,cor,chassi,descricao from veiculos where placa=:p and "
                       "cliente=:c limit 0,1"),
        {{QStringLiteral("p"), p.Placa.trimmed()}, {QStringLiteral("c"), cliente}});
    if (!carro.isEmpty()) {
      const QStringList c = carro.first();
      const QStringList rotulos =
          linhasCompositor(Rede,
                           QStringLiteral("select NomelabelPlaca,NomelabelMarca,NomelabelAno,NomelabelModelo,"
                                          "NomelabelCor,NomelabelChassi,NomelabelDescricao from configoficina limit 0,1"),
                           {})
              .value(0);
      // In the same order as the columns of both selects above: position i is at once the
      // configured label, its default and the vehicle's value, so a new column must be added to
      // all three.
      const QStringList padrao{QStringLiteral("Placa"),  QStringLiteral("Marca"),  QStringLiteral("Ano"),
                               QStringLiteral("Modelo"), QStringLiteral("Cor"),    QStringLiteral("Chassi"),
                               QStringLiteral("Descricao")};
      // A blank label, or a missing settings row, falls back to the default at the same position.
      const auto rotulo = [&](int i) {
        const QString r = RemoveAcentos(rotulos.value(i).trimmed());
        return h(r.isEmpty() ? padrao[i] : r);
      };
      QString dados;
      // Positions 0 to 5 share the left cell, one per line; the description, position 6, gets the
      // right cell to itself.
      for (int i = 0; i < 6; ++i)
        dados += (i ? QStringLiteral("<br>") : QString()) + rotulo(i) + QStringLiteral(": ") + h(c.value(i));
      l << QStringLiteral("<table border=\"1\" width=\"632\" height=\"100\"><tr><td><font face=\"Arial\" "
                          "size=\"2\">") +
               dados + QStringLiteral("</font></td><td><font face=\"Arial\" size=\"2\">") + rotulo(6) +
               QStringLiteral(": ") + h(c.value(6)) + QStringLiteral("</font></td></tr></table>");
    }
  }
  if (const QString obs = v(cab, "OBSERVACAO"); !obs.isEmpty())
    l << QStringLiteral("<p><font face=\"Arial\" size=\"2\">Observa&ccedil;&atilde;o: ") + h(obs) +
             QStringLiteral("</font></p>");
  // Payments.
  TZQuery pag(Rede);
  // The document's own entries: its number, or its number with "-" and a suffix;
  // not its freight payable ("-FR"), the shop's debt to the carrier.
  pag.SQL.SetText(QStringLiteral("select * from recpag where Empresa=:e and ") +
                  CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d")) +
                  QStringLiteral(" and Documento<>:fr"));
  // Company and number are taken from the header row just read, not from the request, so the
  // entries are matched with the values as stored.
  pag.ParamByName(QStringLiteral("e"))->SetAsString(v(cab, "empresa"));
  pag.ParamByName(QStringLiteral("d"))->SetAsString(v(cab, "numero"));
  pag.ParamByName(QStringLiteral("fr"))->SetAsString(FreteDoDocumento(v(cab, "numero")));
  try {
    pag.Open();
    // The heading is written only when there is at least one entry, so a document without payments
    // shows no empty section.
    if (!pag.Eof()) l << QStringLiteral("<p><font face=\"Arial\" size=\"2\">Pagamento:</font></p>");
    for (; !pag.Eof(); pag.Next()) {
      TField* real = pag.FindField(QStringLiteral("ValorReal"));
      const QString forma = v(pag, "FormaPagamento");
      QString linha;
      // A filled ValorReal marks an entry as paid; a null one is listed as still due. A paid
      // amount of zero is not null and therefore counts as paid.
      if (real && !real->IsNull()) {
        // For a card payment the expected amount is shown as paid. With 100 expected and 97 in
        // ValorReal, a card line says 100,00, while any other form of payment says 97,00.
        const double pago = forma.toUpper().contains(QStringLiteral("CARTÃO")) ? n(pag, "ValorPrevisto") : real->AsFloat();
        linha = QStringLiteral("Pag Efetivado :") + v(pag, "Documento") + QStringLiteral("  Venc:") +
                data(pag, "DataVencimento") + QStringLiteral("  ") + Moeda + u':' +
                doisDecimaisEmail(n(pag, "ValorPrevisto")) + QStringLiteral("  Pago:") + data(pag, "DataPagamento") +
                QStringLiteral("  ") + Moeda + u':' + doisDecimaisEmail(pago) + QStringLiteral("  ") + forma +
                QStringLiteral("  Doc:") + v(pag, "NumeroDocumento");
      } else {
        linha = QStringLiteral("Pag a Vencer  :") + v(pag, "Documento") + QStringLiteral("  Venc:") +
                data(pag, "DataVencimento") + QStringLiteral("  ") + Moeda + u':' +
                doisDecimaisEmail(n(pag, "ValorPrevisto")) + QStringLiteral("  ") + forma + QStringLiteral("  Doc.:") +
                v(pag, "NumeroDocumento");
      }
      // The line is built as plain text and escaped once here, so the parts above must not be
      // escaped on their own.
      l << QStringLiteral("<font face=\"Arial\" size=\"1\">") + h(linha) + QStringLiteral("</font><br>");
    }
  } catch (const EDatabaseError&) {
  }
  // Totals.
  const double total = n(cab, "TOTAL"), desconto = n(cab, "DESCONTOTOTAL");
  // TOTAL is already net of the discount, so the gross figure is rebuilt by adding it back: a
  // total of 90 with a discount of 10 prints 100,00, then 10,00, then 90,00 to pay.
  l << QStringLiteral("<table border=\"1\" width=\"632\"><tr><td><font face=\"Arial\" size=\"2\">") +
           QStringLiteral("Vendedor........:") + h(v(cab, "vendedor")) + QStringLiteral("<br>Total da Nota..........:") +
           doisDecimaisEmail(total + desconto) + QStringLiteral("<br>Outros Descontos...:") + doisDecimaisEmail(desconto) +
           QStringLiteral("<br>Total a Pagar..........:") + doisDecimaisEmail(total) +
           QStringLiteral("</font></td></tr></table>");
  return l + rodapeNotaEmail();
}

// The report's PDF comes first, and only if it was asked for and exists on disk. The files handed
// over follow in their order without a test of existence.
QStringList AnexosIniciaisEmail(bool EnviarPdf, const QStringList& Entregues) {
  QStringList l;
  const QString pdf = CaminhoPrograma(QStringLiteral("\\pdfrel.pdf"));
  if (EnviarPdf && QFile::exists(pdf)) l << pdf;
  // Blank entries are dropped and a path already listed is not attached twice, the PDF included.
  // Paths are compared as exact text after trimming, so the same file written in another case
  // counts as a different one.
  for (const QString& a : Entregues)
    if (!a.trimmed().isEmpty() && !l.contains(a.trimmed())) l << a.trimmed();
  return l;
}
