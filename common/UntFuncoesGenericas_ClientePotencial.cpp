/*
 * Turns a potential customer, the current row of a dataset, into a row of table cliente.
 * ValidaCamposCliente leads the way: ChecaCamposCliente gathers what is missing or repeated, and
 * once it accepts the row, GravaClienteDoPotencial numbers and inserts it. The insert carries the
 * same uniqueness rules in its own SQL, because another workstation may store a customer between
 * check and insert. Both steps read the source row by field name and obey the same global options
 * on repeated CPF, CNPJ and e-mail, so a rule changed in one has to change in the other.
 */
#include "common/UntFuncoesGenericas_ClientePotencial.h"

#include <exception>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// A field the source does not have reads as empty text, so datasets with fewer columns can be
// used; a required field that is absent then counts as not filled in.
QString campoClientePotencial(TDataSet* Origem, const QString& Nome) {
  TField* f = Origem->FindField(Nome);
  return f ? f->AsString() : QString();
}

// The texts passed in begin with a comma and a blank, since they continue the sentence that
// Apelido opens.
QString textoClientePotencial(const QString& Apelido, const QString& Texto) { return Apelido + Texto; }

QString obrigatorioClientePotencial(const QString& Apelido, const QString& Rotulo) {
  return textoClientePotencial(
      Apelido, QStringLiteral(", ") + Rotulo +
                   QStringLiteral(" não pode ficar em Branco, você pode definir na configuração se este "
                                  "campo deve ser Obrigatório !!!"));
}

// True when a row of cliente holds the value in the column.
// A customer's CPF or CNPJ column by its digits: rows keep the document with a
// mask's literals or as bare digits, all the same document.
QString digitosDoDocumento(const QString& Coluna) {
  // Gives an SQL expression, not a value: a stored "12.345.678/0001-95" compares as
  // "12345678000195", and null compares as empty text. Coluna is joined into the statement as it
  // stands, so it has to be a fixed column name and not something typed by a user.
  return QStringLiteral("replace(replace(replace(replace(coalesce(") + Coluna +
         QStringLiteral(",''),'.',''),'-',''),'/',''),' ','')");
}

// The trade name of a customer holding the value in the column; none when no
// row holds it.
std::optional<QString> clienteQueTem(TZConnection* Rede, const QString& Coluna, const QString& Valor) {
  // For the two document columns both sides are brought down to digits, so a masked value finds a
  // bare one and the reverse. Other columns are compared as they are.
  const bool documento = Coluna == u"cpf" || Coluna == u"cgc";
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select coalesce(fantasia,'') from cliente where %1=:valor limit 0,1")
                    .arg(documento ? digitosDoDocumento(Coluna) : Coluna));
  q.ParamByName(QStringLiteral("valor"))->SetAsString(documento ? SoNumeros(Valor) : Valor);
  // No value means no row, or a query that did not open. A customer found without a trade name
  // gives an empty text instead, which is why the result is optional and not a plain QString.
  if (!AbreConsulta(&q, Rede, q.expandedSQL()) || q.IsEmpty()) return std::nullopt;
  return q.Fields(0)->AsString();
}

bool clienteJaTem(TZConnection* Rede, const QString& Coluna, const QString& Valor) {
  return clienteQueTem(Rede, Coluna, Valor).has_value();
}

// A date (or date and time) of the source, null when it holds none.
void ligaDataClientePotencial(TParam* Param, TDataSet* Origem, const QString& Nome, bool ComHora) {
  TField* f = Origem->FindField(Nome);
  TDateTime quando = 0;
  // Date fields are taken directly; any other type goes through its text, and blank text leaves
  // quando at 0.
  if (f && !f->IsNull()) {
    const TFieldType t = f->DataType();
    if (t == ftDate || t == ftDateTime)
      quando = f->AsDateTime();
    else if (!f->AsString().trimmed().isEmpty())
      quando = ComHora ? TextoParaDataHora(f->AsString()) : TextoParaData(f->AsString());
  }
  // Zero is the empty date, and anything up to 1 is treated alike. Then the parameter gets just
  // its type and no value, so the column is stored as null and not as a day at the end of 1899.
  if (quando <= 1)
    Param->SetDataType(ComHora ? ftDateTime : ftDate);
  else if (ComHora)
    Param->SetAsDateTime(quando);
  else
    Param->SetAsDate(quando);
}

}  // namespace

// Aceito is set on the last step alone, so each earlier return is a refusal. Without an open,
// filled source and a connection it comes back with no message, and the caller has nothing to
// show.
ChecagemClientePotencial ChecaCamposCliente(const SessaoPrograma& Sessao, TDataSet* Origem) {
  ChecagemClientePotencial c;
  if (!Origem || !Origem->Active() || Origem->IsEmpty() || !Sessao.Rede) return c;
  TZConnection* rede = Sessao.Rede;
  auto campo = [Origem](const char* nome) { return campoClientePotencial(Origem, QString::fromLatin1(nome)); };
  QStringList& m = c.Mensagens;

  // The mask is dropped before converting. No digits, or zeros alone as in "000.000.000-00", give
  // 0, which counts as not informed here and in the duplicate checks below.
  const qint64 cpf = InteiroDoTexto(SoNumeros(campo("Cpf"))).value_or(0);
  const qint64 cnpj = InteiroDoTexto(SoNumeros(campo("Cgc"))).value_or(0);
  // Either document satisfies both options: a customer with a CNPJ is not asked for a CPF even
  // when ClienteCpfObriga is on. With neither, each active option adds its own message.
  if (cpf == 0 && cnpj == 0) {
    if (ConfigRedeAtiva(QStringLiteral("ClienteCpfObriga"), QString(), rede))
      m << obrigatorioClientePotencial(Sessao.Apelido(), QStringLiteral("CPF"));
    if (ConfigRedeAtiva(QStringLiteral("ClienteCnpjObriga"), QString(), rede))
      m << obrigatorioClientePotencial(Sessao.Apelido(), QStringLiteral("CNPJ"));
  }
  if (campo("Empresa").isEmpty())
    m << textoClientePotencial(Sessao.Apelido(), QStringLiteral(", empresa não pode ficar em branco !!!"));
  // Looks at the text and not at the number in cnpj; it decides whether the two registrations
  // marked true in the table below are asked for.
  const bool comCnpj = !campo("cgc").isEmpty();
  // Each row ties a source field to the option that makes it required and to the label shown. A
  // new required field needs just a row here.
  const struct {
    const char* campo;
    const char* opcao;
    const char* rotulo;
    bool soComCnpj;
  } obrigatorios[] = {
      {"Endereco", "ClienteEnderecoObriga", "Endereço", false},
      {"Bairro", "ClienteBairroObriga", "Bairro", false},
      {"Vendedor", "clientevendedorobriga", "Vendedor", false},
      {"Cidade", "clientecidadeobriga", "Cidade", false},
      {"Estado", "clienteestadoobriga", "Estado", false},
      {"InscricaoEstadual", "clienteinscricaoestadualobriga", "Inscrição Estadual", true},
      {"InscricaoMunicipal", "clienteinscricaomunicipalobriga", "Inscrição Municipal", true},
      {"Indicacao", "clienteindicacaoobriga", "Indicação", false},
      {"Ciente", "clienteorigemindicacaoobriga", "Origem de Indicação", false},
      {"Atividade", "clienteatividadeobriga", "Atividade", false},
  };
  for (const auto& o : obrigatorios) {
    if (o.soComCnpj && !comCnpj) continue;
    // The option is looked up only for a field found empty, so a complete record costs no lookups
    // in this loop.
    if (!campo(o.campo).isEmpty()) continue;
    if (!ConfigRedeAtiva(QString::fromLatin1(o.opcao), QString(), rede)) continue;
    m << obrigatorioClientePotencial(Sessao.Apelido(), QString::fromUtf8(o.rotulo));
  }
  // Missing fields are reported all together, while the duplicate checks start only on a complete
  // record and stop at the first repetition.
  if (!m.isEmpty()) return c;

  const auto jaCadastrado = [&](const QString& valor) {
    m << textoClientePotencial(Sessao.Apelido(),
                               QStringLiteral(", [") + valor + QStringLiteral("] já cadastrado em cliente !!!"));
    return c;
  };
  // The trade name has no option that allows repeating it, unlike CPF, CNPJ and e-mail.
  if (clienteJaTem(rede, QStringLiteral("fantasia"), campo("Fantasia"))) return jaCadastrado(campo("Fantasia"));
  if (cpf > 0 && !clientepermitecpfigual && clienteJaTem(rede, QStringLiteral("cpf"), campo("cpf")))
    return jaCadastrado(campo("cpf"));
  // A firm is known by its CNPJ whether or not a CPF came with it.
  if (cnpj > 0 && !clientepermitecnpjigual && clienteJaTem(rede, QStringLiteral("cgc"), campo("cgc")))
    return jaCadastrado(campo("cgc"));
  // The e-mail the settings forbid repeating, as the customer register refuses it.
  const QString email = campo("email");
  if (!email.isEmpty() && !clienteemailigual) {
    if (const std::optional<QString> outro = clienteQueTem(rede, QStringLiteral("email"), email)) {
      m << textoClientePotencial(Sessao.Apelido(), QStringLiteral(", ") + EmailRepetidoCliente(*outro));
      return c;
    }
  }
  c.Aceito = true;
  return c;
}

// One message box for each text, in the order the check added them.
void MostraChecagemClientePotencial(const ChecagemClientePotencial& Checagem) {
  for (const QString& t : Checagem.Mensagens)
    if (!t.isEmpty()) MostraMensagem(t, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Returns true once the row is stored. Erro may be null, and it stays untouched when the source or
// the connection is unusable, so false with an empty text is possible. Database errors other than
// a conflict of the transaction are logged and become false.
bool GravaClienteDoPotencial(const SessaoPrograma& Sessao, TDataSet* Origem, QString* Erro) {
  if (!Origem || !Origem->Active() || Origem->IsEmpty() || !Sessao.Rede) return false;
  TZConnection* rede = Sessao.Rede;
  auto campo = [Origem](const char* nome) { return campoClientePotencial(Origem, QString::fromLatin1(nome)); };
  // Each name serves three times: as column of cliente, as parameter and as field of the source.
  // One the source lacks is stored as empty text.
  static const char* const textos[] = {
      "fantasia", "nome", "atividade", "extra1", "extra2", "ciente", "empresa", "apelido", "tipocli", "planosaude",
      "Indicacao", "historico", "Identidade", "cpf", "aniversario", "cgc", "inscricaoestadual", "celular",
      "facebook", "twitter", "whatsapp", "endereco", "numero", "bairro", "codigo", "cidade", "uf", "estado", "cep",
      "foneresidencial", "fonecomercial", "fax", "email", "EmailConfirmadoquem", "email1", "Email1Confirmadoquem",
      "vendedor", "inscricaomunicipal"};
  QStringList colunas, valores;
  for (const char* c : textos) {
    colunas << QString::fromLatin1(c);
    valores << QStringLiteral(":") + QString::fromLatin1(c);
  }
  // The two lists are joined by position, so both must grow in the same order. The last two
  // columns take SQL literals, curdate() and 'S', and have no parameter to bind.
  colunas << QStringLiteral("nascimento") << QStringLiteral("EmailConfirmadoquando")
          << QStringLiteral("Email1Confirmadoquando") << QStringLiteral("id_cliente") << QStringLiteral("clientedesde")
          << QStringLiteral("ativo");
  valores << QStringLiteral(":nascimento") << QStringLiteral(":EmailConfirmadoquando")
          << QStringLiteral(":Email1Confirmadoquando") << QStringLiteral(":id_cliente") << QStringLiteral("curdate()")
          << QStringLiteral("'S'");
  // The customer's number comes from the register's counter, as the customer
  // screen's does.
  QString erro;
  // Taken before the insert because the number is one of its columns; without a valid one nothing
  // is written.
  const qint64 id = ProximoCodigo(rede, QStringLiteral("cliente"), QStringLiteral("id_cliente"), &erro);
  if (id <= 0) {
    if (Erro)
      *Erro =
          textoClientePotencial(Sessao.Apelido(), QStringLiteral(", não foi possível numerar o novo cliente: ") + erro);
    return false;
  }
  // The checks made before are made again by the insert itself, on the rows it
  // reads under lock: another workstation that stored the same name (or CPF,
  // CNPJ, e-mail the settings forbid repeating) meanwhile leaves it without a row.
  const qint64 cpf = InteiroDoTexto(SoNumeros(campo("Cpf"))).value_or(0);
  const qint64 cnpj = InteiroDoTexto(SoNumeros(campo("Cgc"))).value_or(0);
  // The unique values have parameters of their own, apart from those of the columns: cpfUnico
  // carries bare digits, while :cpf stores the text as the source has it.
  QString semRepetir = QStringLiteral(" where not exists (select 1 from cliente where fantasia=:fantasiaUnica)");
  if (cpf > 0 && !clientepermitecpfigual)
    semRepetir += QStringLiteral(" and not exists (select 1 from cliente where ") + digitosDoDocumento(QStringLiteral("cpf")) +
                  QStringLiteral("=:cpfUnico)");
  if (cnpj > 0 && !clientepermitecnpjigual)
    semRepetir += QStringLiteral(" and not exists (select 1 from cliente where ") + digitosDoDocumento(QStringLiteral("cgc")) +
                  QStringLiteral("=:cgcUnico)");
  const bool emailUnico = !campo("email").isEmpty() && !clienteemailigual;
  if (emailUnico) semRepetir += QStringLiteral(" and not exists (select 1 from cliente where email=:emailUnico)");
  TZQuery ins(rede);
  // An insert from a select on dual adds one row when all the conditions hold and none otherwise.
  // A repetition is therefore no SQL error and shows only in RowsAffected.
  ins.SQL.SetText(QStringLiteral("insert into cliente (") + colunas.join(u',') + QStringLiteral(") select ") +
                  valores.join(u',') + QStringLiteral(" from dual") + semRepetir);
  ins.ParamByName(QStringLiteral("fantasiaUnica"))->SetAsString(campo("Fantasia"));
  // These bindings repeat the conditions under which the placeholders were added above; the two
  // places have to change together, or a parameter is left unbound or looked up in vain.
  if (cpf > 0 && !clientepermitecpfigual) ins.ParamByName(QStringLiteral("cpfUnico"))->SetAsString(SoNumeros(campo("cpf")));
  if (cnpj > 0 && !clientepermitecnpjigual) ins.ParamByName(QStringLiteral("cgcUnico"))->SetAsString(SoNumeros(campo("cgc")));
  if (emailUnico) ins.ParamByName(QStringLiteral("emailUnico"))->SetAsString(campo("email"));
  ins.ParamByName(QStringLiteral("id_cliente"))->SetAsLargeInt(id);
  for (const char* c : textos)
    ins.ParamByName(QString::fromLatin1(c))->SetAsString(campoClientePotencial(Origem, QString::fromLatin1(c)));
  ligaDataClientePotencial(ins.ParamByName(QStringLiteral("nascimento")), Origem, QStringLiteral("nascimento"), false);
  ligaDataClientePotencial(ins.ParamByName(QStringLiteral("EmailConfirmadoquando")), Origem,
                           QStringLiteral("EmailConfirmadoquando"), true);
  ligaDataClientePotencial(ins.ParamByName(QStringLiteral("Email1Confirmadoquando")), Origem,
                           QStringLiteral("Email1Confirmadoquando"), true);
  try {
    RepeteAvulsoEmConflito(rede, [&ins] { ins.ExecSQL(); }, false);
  } catch (const EDatabaseError& e) {
    // Logged before the decision below, so a conflict that is thrown on to the caller leaves its
    // statement in the log as well.
    GravaLog(QStringLiteral("Executa Sql Rede"), ins.expandedSQL() + QStringLiteral("\r\n") + e.Message());
    // A conflict with another workstation inside the caller's posting is the
    // posting's: it runs again whole, where taken as a refusal here it undid
    // the conversion with nothing said.
    if (ConflitoDaTransacao(rede, e)) throw;
    if (Erro)
      *Erro = textoClientePotencial(Sessao.Apelido(), QStringLiteral(", não foi possível gravar o cliente [") +
                                                          campo("Fantasia") +
                                                          QStringLiteral("], nada foi gravado: ") + e.Message());
    return false;
  }
  if (ins.RowsAffected() <= 0) {
    // The customer another workstation stored: the check tells which field repeats.
    const ChecagemClientePotencial c = ChecaCamposCliente(Sessao, Origem);
    // The first message of the new check is used. If that check finds nothing, as when the other
    // row is gone again, the trade name is named as the repeated one.
    if (Erro)
      *Erro = c.Mensagens.value(
          0, textoClientePotencial(Sessao.Apelido(), QStringLiteral(", [") + campo("Fantasia") +
                                                         QStringLiteral("] já cadastrado em cliente !!!")));
    return false;
  }
  // The cloud module closes the new customer's contract, once he is stored.
  if (ModuloEmExecucao() == u"KELVOR HALVANI TOVARIN")
    CriaContratoCliente(Sessao, QStringLiteral("FECHAMENTO DE CONTRATO"), campo("Fantasia"), QStringLiteral("0"),
                        campo("Vendedor"), campo("empresa"));
  GravaLog(QStringLiteral("Cenversão"), QStringLiteral("Conversão de Cliente Potencial [") + campo("Fantasia") +
                                           QStringLiteral("] em Cliente Definitivo."));
  return true;
}

// Starts in lower case and without a greeting because ChecaCamposCliente puts Apelido and a comma
// in front of it. Outro is the trade name of the customer who holds the address.
QString EmailRepetidoCliente(const QString& Outro) {
  return QStringLiteral("cliente [") + Outro +
         QStringLiteral("] já tem esse email cadastrado e não é permitido repetir email definido na configuração !!!");
}

// True means the customer is stored, not merely that the fields are valid. A refusal by the check
// shows its messages and ends before any number is taken.
bool ValidaCamposCliente(const SessaoPrograma& Sessao, TDataSet* Origem) {
  const ChecagemClientePotencial c = ChecaCamposCliente(Sessao, Origem);
  if (!c.Aceito) {
    MostraChecagemClientePotencial(c);
    return false;
  }
  QString erro;
  if (GravaClienteDoPotencial(Sessao, Origem, &erro)) return true;
  // A failure to store is shown the same way as a failed check, wrapped as a refusal with one
  // message.
  if (!erro.isEmpty()) MostraChecagemClientePotencial({false, {erro}});
  return false;
}
