/*
 * Checks and completes single values of a customer record held in an open dataset, and looks up
 * what depends on them in the database. Fields are read and written by column name through two
 * small helpers, and most lookups go through one function that returns the first row as texts.
 * Changes stay in the dataset: nothing here starts the editing or stores the record, which is left
 * to the caller. Refusals and notices mostly go back as an AvisoCliente for the screen to show,
 * while a bad date is announced on the spot. The log lines have functions of their own, apart from
 * the changes they tell of.
 */
#include "customers/CadClienteCampos.h"

#include <QDate>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesSql.h"
#include "products/AutorDaSessao.h"
#include "platform/KvBancoQuery.h"

namespace {

// The columns of the first row of a statement with text values bound; empty when none.
QStringList linhaCampoCliente(TZConnection* Rede, const QString& Sql, const QList<QPair<QString, QString>>& Valores) {
  // The values are joined to their parameters by name, and the columns come back trimmed, in the
  // order of the select. A statement that fails and one that finds no row give the same empty
  // list, so callers read it with value(n), which yields an empty text for a missing place.
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Valores) q.ParamByName(nome)->SetAsString(valor);
  QStringList r;
  if (!AbreConsulta(&q, Rede, q.expandedSQL()) || q.IsEmpty()) return r;
  for (int i = 0; i < q.FieldCount(); ++i) r << q.Fields(i)->AsString().trimmed();
  return r;
}

QString textoCampoCliente(TDataSet* C, const char* Nome) {
  // A column the dataset does not have reads as an empty text, the same as a blank field.
  TField* f = C->FindField(QString::fromLatin1(Nome));
  return f ? f->AsString() : QString();
}

void defineCampoCliente(TDataSet* C, const char* Nome, const QString& Valor) {
  // A column the dataset does not have is passed over without a message.
  if (TField* f = C->FindField(QString::fromLatin1(Nome))) f->SetAsString(Valor);
}

}  // namespace

const QStringList& ColunasDataCliente() {
  // Built once and kept for the life of the program, so the returned reference stays valid.
  static const QStringList l{QStringLiteral("nascimento"), QStringLiteral("clientedesde"),
                             QStringLiteral("carteiravalidade"), QStringLiteral("dataadmissao"),
                             QStringLiteral("certificadorenovado")};
  return l;
}

DataDigitadaCliente LeDataDigitadaCliente(const QString& Texto) {
  DataDigitadaCliente d;
  // Only a field left blank is no date: a day's first place left blank
  // (" 5/03/1990") is that day, never the date dropped.
  if (DataNaoDigitada(Texto) || SoNumeros(Texto).isEmpty()) {
    d.Nula = true;
    return d;
  }
  // Trimmed for the short form only: " 5/03/90" must match the pattern from its first digit. The
  // longer forms are read from the text as typed.
  const QString t = Texto.trimmed();
  // A two-digit year is read in a window: 00-49 is this century, 50-99 the last
  // ("15/03/05" is 2005, "15/03/85" is 1985). Qt would read "yy" as 19yy (and refuse
  // 29/02/00 as a day of 1900), so the short form is built from its own digits.
  static const QRegularExpression anoCurto(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$"));
  const QRegularExpressionMatch curto = anoCurto.match(t);
  if (curto.hasMatch()) {
    const int yy = curto.captured(3).toInt();
    const QDate data(yy < 50 ? 2000 + yy : 1900 + yy, curto.captured(2).toInt(), curto.captured(1).toInt());
    // A short date with an impossible day, such as 31/04/10, falls through to Invalida; the
    // general reader is not tried on it.
    if (data.isValid()) {
      d.Texto = data.toString(QStringLiteral("dd/MM/yyyy"));
      return d;
    }
  } else {
    if (const QDate data = DataDigitadaDiaMesAno(Texto); data.isValid()) {
      d.Texto = data.toString(QStringLiteral("dd/MM/yyyy"));
      return d;
    }
  }
  // Texto stays empty, so a caller must look at Nula and Invalida before using it.
  d.Invalida = true;
  return d;
}

void GravaDataDigitada(TField* Campo, const QString& Texto) {
  const DataDigitadaCliente d = LeDataDigitadaCliente(Texto);
  if (d.Invalida)
    MostraMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  // A blank mask clears the field silently, 31/02/1990 clears it after the message, and 15/03/85
  // is stored as 15/03/1985: the field gets four-digit years whichever form was typed.
  if (d.Nula || d.Invalida)
    Campo->Clear();
  else
    Campo->SetAsString(d.Texto);
}

QString TextoCepNaoEncontrado(const SessaoPrograma& Sessao, const QString& Cep, bool AssimQuePuder) {
  return Sessao.Apelido() + QStringLiteral(", não encontrei o CEP [") + Cep + QStringLiteral("] na tabela de CEP ") +
         (AssimQuePuder ? QStringLiteral("assim que puder") : QStringLiteral("assim que for possível")) +
         QStringLiteral(" faça o cadastro desse novo CEP !!!");
}

void MostraAvisoCep(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

AvisoCliente AplicaCepCliente(const SessaoPrograma& Sessao, TDataSet* C, const QString& Cep, const PerguntaCliente& Pergunta, TZConnection* Rede) {
  AvisoCliente a;
  // The page is set for both outcomes, since the screen goes to the address whether the code was
  // found or not.
  a.Pagina = QString::fromUtf8(kPaginaEndereco);
  // The places in the list follow this order: 1 is the neighbourhood, 2 the street type, 3 the
  // street, 4 the state and 5 the city. A change in the select must be made in the value() calls
  // below too.
  const QStringList achado = linhaCampoCliente(
      Rede, QStringLiteral("select cep,bairro,tipologradouro,logradouro,uf,cidade from cep where cep=:c limit 0,1"),
      {{QStringLiteral("c"), Cep}});
  if (achado.isEmpty()) {
    // Only the code is stored; the address already in the customer stays as it was.
    defineCampoCliente(C, "cep", Cep);
    a.Texto = TextoCepNaoEncontrado(Sessao, Cep);
  } else {
    const QString bairro = achado.value(1), tipo = achado.value(2), rua = achado.value(3);
    // Done before the question, so both names join their tables even when the user then keeps the
    // old address.
    AcrescentaNomeTabela(Rede, QStringLiteral("bairro"), bairro);
    AcrescentaNomeTabela(Rede, QStringLiteral("logradouro"), tipo);
    defineCampoCliente(C, "cep", Cep);
    const QString atual = textoCampoCliente(C, "endereco");
    bool preenche = true;
    // No question for a blank address or for one equal to the street found, blanks at the ends
    // aside. The comparison minds upper and lower case, so "Rua A" against "RUA A" does ask.
    if (!atual.trimmed().isEmpty() && atual.trimmed() != rua) {
      AvisoCliente q;
      q.Texto = Sessao.Apelido() + QStringLiteral(", já existe um endereço cadastrado [") + atual +
                QStringLiteral("] deseja substitur por [") + rua + QStringLiteral("] ?");
      q.Titulo = QStringLiteral("Responda-me");
      q.Tipo = QStringLiteral("?");
      // Without a function to ask with, the answer counts as no and the address is kept.
      preenche = Pergunta && Pergunta(q) == QLatin1String("SIM");
    }
    // A refusal keeps street, neighbourhood, state and city together; the new code has been stored
    // by then.
    if (preenche) {
      defineCampoCliente(C, "endereco", rua);
      defineCampoCliente(C, "bairro", bairro);
      defineCampoCliente(C, "logradouro", tipo);
      defineCampoCliente(C, "uf", achado.value(4));
      defineCampoCliente(C, "cidade", achado.value(5));
      // A country already filled in is respected.
      if (textoCampoCliente(C, "pais").trimmed().isEmpty()) defineCampoCliente(C, "pais", QStringLiteral("BRASIL"));
    }
  }
  // Read after the filling: with a street in place the user goes on to the number. A code found
  // without a street, in a customer with no address yet, leaves the field blank and sends him to
  // the address.
  a.Foco = textoCampoCliente(C, "endereco").trimmed().isEmpty() ? QStringLiteral("DbEndereco")
                                                               : QStringLiteral("DbNumero");
  return a;
}

void EstadoDigitadoCliente(TDataSet* C, bool PelaSigla, TZConnection* Rede) {
  // With PelaSigla "uf" is the field typed and "estado" the one that follows; without it the two
  // change places.
  const QString valor = textoCampoCliente(C, PelaSigla ? "uf" : "estado").trimmed();
  if (valor.isEmpty()) return;
  const QStringList r = linhaCampoCliente(
      Rede,
      PelaSigla ? QStringLiteral("select descricao from estado where codigo=:v limit 0,1")
                : QStringLiteral("select codigo from estado where descricao=:v limit 0,1"),
      {{QStringLiteral("v"), valor}});
  // An unknown state leaves the other field as it was, so the pair may disagree until one of them
  // is corrected.
  if (r.isEmpty()) return;
  const char* outra = PelaSigla ? "estado" : "uf";
  // Written only when different, so a screen that calls this at each change of either field does
  // not set the two off in turn.
  if (textoCampoCliente(C, outra) != r.value(0)) defineCampoCliente(C, outra, r.value(0));
}

AvisoCliente ChecaParticipanteCliente(const SessaoPrograma& Sessao, TDataSet* C, const QVariant& Antes) {
  const QString v = textoCampoCliente(C, "codigoparticipante").trimmed();
  bool inteiro = false;
  const qint64 n = v.toLongLong(&inteiro);
  // "12" passes, and so does an empty code; "0", "-3", "12a" and "1.5" are refused, as is a number
  // too large for 64 bits, which the conversion rejects.
  if (v.isEmpty() || (inteiro && n > 0)) return {};
  if (TField* f = C->FindField(QStringLiteral("codigoparticipante"))) f->SetValue(Antes);
  AvisoCliente a;
  a.Texto = Sessao.Apelido() + QStringLiteral(", o código do participante só pode ser numerico inteiro !!!");
  a.Pagina = QStringLiteral("Fiscal");
  a.Foco = QStringLiteral("DbParticipante");
  return a;
}

namespace {

// The description of a row of a price or covenant table by its code ("" for none).
QString descricaoTabelaCli(const QString& Tabela, const QString& Chave, const QString& Codigo, TZConnection* Rede) {
  // The table and key names are joined into the statement, so they must be fixed names from the
  // code, as in the two callers below; only the code itself is bound. Rows with an empty
  // description are left out, so a code with several rows still finds one that has a name.
  if (Codigo.trimmed().isEmpty()) return QString();
  return linhaCampoCliente(Rede,
                           QStringLiteral("select Descricao from ") + Tabela + QStringLiteral(" where ") + Chave +
                               QStringLiteral("=:c and descricao<>'' and descricao is not null limit 0,1"),
                           {{QStringLiteral("c"), Codigo}})
      .value(0);
}

}  // namespace

QString DescricaoTabelaPrecoCliente(const QString& Codigo, TZConnection* Rede) {
  return descricaoTabelaCli(QStringLiteral("estoquepreco"), QStringLiteral("tabelacodigo"), Codigo, Rede);
}

QString DescricaoConvenioCliente(const QString& Id, TZConnection* Rede) {
  return descricaoTabelaCli(QStringLiteral("descconvenio"), QStringLiteral("Id_convenio"), Id, Rede);
}

void RegistraAtividadeCliente(const SessaoPrograma& Sessao, const QString& Fantasia, const QString& Atividade) {
  GravaLog(AutorDaSessao(Sessao), QStringLiteral("Alteração de Atividade"),
           QStringLiteral("Alteração de Atividade cliente ") + Fantasia + QStringLiteral(" para ") + Atividade);
}

AvisoCliente ConfirmaEmailCliente(const SessaoPrograma& Sessao, TDataSet* C, bool Alternativo, TZConnection* Rede) {
  const char* quem = Alternativo ? "email1confirmadoquem" : "emailconfirmadoquem";
  const char* quando = Alternativo ? "email1confirmadoquando" : "emailconfirmadoquando";
  // The column with the user's name alone decides whether the address was confirmed. In that case
  // the dataset is not touched, and the first confirmation keeps its user and time.
  if (!textoCampoCliente(C, quem).trimmed().isEmpty()) {
    AvisoCliente a;
    a.Texto = Sessao.Apelido() + (Alternativo ? QStringLiteral(", esse email alternativo já foi confirmado !!!")
                                           : QStringLiteral(", esse email já foi confirmado !!!"));
    return a;
  }
  defineCampoCliente(C, quem, Sessao.Apelido());
  // The time is the server's, so confirmations made at different workstations can be compared.
  if (TField* f = C->FindField(QString::fromLatin1(quando))) f->SetAsDateTime(AgoraServidor(Rede).DataHora);
  return {};
}

void RegistraConfirmacaoEmailCliente(const SessaoPrograma& Sessao, const QString& Email) {
  // Kept apart from the confirmation itself, which changes only the dataset: a record given up
  // before it is stored then leaves no line in the log.
  GravaLog(AutorDaSessao(Sessao), QStringLiteral("Alteração"), QStringLiteral("Confirmação de Email :") + Email);
}
