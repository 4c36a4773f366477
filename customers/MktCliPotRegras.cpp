/*
 * Keeps the rules of the prospect register (table clipot) apart from its screen: defaults for a
 * new row, the checks before a save, the save and deletion, postal code lookup, and the SQL,
 * titles and cell colours of the list. A save is meant to pass ChecaCliPotAntesGravar first, which
 * stops at the first refusal, and then GravaCliPot, which repeats the trade name check inside its
 * transaction because the earlier answer may be stale by then. For the list, MontaCondicaoCliPot
 * turns the typed filter into a where clause that SqlListaCliPot places in both the query and,
 * when not limited, its count.
 */
#include "customers/MktCliPotRegras.h"

#include <QDate>
#include <QDateTime>
#include <exception>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/CadClienteRegras.h"
#include "customers/CadClienteCampos.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "products/AutorDaSessao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

// A column the dataset lacks reads as empty text instead of failing, so the checks below treat a
// missing column exactly like a blank one.
QString campoCliPot(TDataSet* D, const char* Nome) {
  TField* f = D->FindField(QString::fromLatin1(Nome));
  return f ? f->AsString() : QString();
}

// Puts the login name in front of Texto, which is why the messages passed in begin with a comma. A
// focus starting with "grade:" names a grid column and leaves Pagina empty, whatever the Pagina
// argument says.
AvisoRegistro avisoCliPot(const SessaoPrograma& Sessao, const QString& Texto, const QString& Foco, bool Pagina = true) {
  AvisoRegistro a;
  a.Texto = Sessao.Apelido() + Texto;
  a.Foco = Foco;
  if (Pagina && !Foco.startsWith(QLatin1String("grade:"))) a.Pagina = QString::fromUtf8(kPaginaCliPotDados);
  return a;
}

// Must keep its single final period: the check that the trade name differs from the legal name
// chops the last character off before adding " !!!".
const QString kFimObrigaCliPot = QStringLiteral("você pode definir na configuração se este campo deve ser obrigatório.");
const QString kFimObrigatorioCliPot =
    QStringLiteral("você pode definir na configuração se este campo deve ser Obrigatório !!!");

}  // namespace

// The inclusion moment comes from the server's clock, so rows created on different workstations
// can be compared by the inclusion filter.
void PreencheNovoCliPot(TDataSet* C, const QString& Empresa, TZConnection* Rede) {
  PoeCampoRegistro(C, QStringLiteral("empresa"), Empresa);
  PoeCampoRegistro(C, QStringLiteral("inclusao"), DateTimeToQDateTime(AgoraServidor(Rede).DataHora));
  PoeCampoRegistro(C, QStringLiteral("id_cliente"),
                   ProximoCodigo(Rede, QStringLiteral("clipot"), QStringLiteral("id_cliente")));
}

QString NomeCliPotDigitado(const QString& Texto) { return TiraEspacos(RetiraCaracteresSql(MaiusculoSemAspas(Texto))); }

// Returns an empty notice when everything passes, otherwise the first refusal, so the order of the
// blocks decides which message the user sees. It also writes to C: once all checks have passed,
// the birthday column is derived from the birth date.
AvisoRegistro ChecaCliPotAntesGravar(const SessaoPrograma& Sessao, TDataSet* C, const ContextoGravacaoCliPot& x, TZConnection* Rede) {
  // With no Opcao function supplied, each option counts as off and only the unconditional checks
  // remain.
  const auto opcao = [&x](const char* k) { return x.Opcao && x.Opcao(QString::fromLatin1(k)); };
  const auto vazio = [C](const char* c) { return campoCliPot(C, c).trimmed().isEmpty(); };
  // Judged by digits, so a CNPJ mask holding only punctuation counts as no CNPJ and the checks
  // meant for companies are skipped.
  const bool comCnpj = !SoNumeros(campoCliPot(C, "cgc")).isEmpty();
  if (opcao("clipotconvenioobriga") && vazio("planosaude"))
    return avisoCliPot(Sessao, QStringLiteral(", o Plano de Saúde deve ser Preenchido. Verifique !!!"),
                       QStringLiteral("DbPlanoSaude"));
  const QString empresa = campoCliPot(C, "empresa");
  if (empresa.trimmed().isEmpty()) {
    // The notice is built with an empty text just for its focus; Texto is then replaced whole,
    // because this message goes out without the login name in front.
    AvisoRegistro a = avisoCliPot(Sessao, QString(), QStringLiteral("grade:empresa"));
    a.Texto = QStringLiteral("Empresa não pode ficar em branco !!!");
    return a;
  }
  // Compares the company as the row holds it, untrimmed: the trim above serves only to detect a
  // blank, so a name with stray spaces does not match its entry in the list.
  if (!x.EmpresasVisiveis.contains(empresa)) {
    AvisoRegistro a = avisoCliPot(Sessao, QString(), QStringLiteral("grade:empresa"));
    a.Texto = QStringLiteral("Nome da empresa não cadastrado na tabela de empresas disponível para este usuário !!!");
    return a;
  }
  for (const char* c : {"nome", "fantasia"})
    if (campoCliPot(C, c).contains(u'\''))
      return avisoCliPot(Sessao, QStringLiteral(", não é permitido o caractere ' neste campo !!!"),
                         QStringLiteral("grade:") + QString::fromLatin1(c));
  const QString nome = campoCliPot(C, "nome");
  const QString fantasia = campoCliPot(C, "fantasia");
  if (nome.trimmed().isEmpty())
    return avisoCliPot(Sessao, QStringLiteral(", Razão Social do Cliente não pode ") + QStringLiteral("Ficar em Branco. Verifique."),
                       QStringLiteral("grade:nome"));
  // Applies only to a row with CNPJ digits, since a person's legal and trade names may well be the
  // same. The comparison is exact, with no trimming or change of case.
  if (comCnpj && opcao("clipotrazaosocialobriga") && nome == fantasia)
    return avisoCliPot(Sessao, QStringLiteral(", nome Fantasia não pode ser igual ao Razão Social, ") + kFimObrigaCliPot.chopped(1) +
                           QStringLiteral(" !!!"),
                       QStringLiteral("grade:nome"));
  // One configurable obligation: when the option is on and the column is blank, the save is
  // refused with the text and the focus. soComCnpj limits it to rows with a CNPJ; only the loop
  // over primeiras looks at that flag, so a row added to segundas must apply to everyone.
  struct Obriga {
    const char* opcao;
    const char* campo;
    bool soComCnpj;
    const char* texto;
    const char* foco;
  };
  static const Obriga primeiras[] = {
      {"clipotcepobriga", "cep", false, ", CEP não pode ficar em Branco !!!", "EdCep"},
      {"clipotinscricaoestadualobriga", "inscricaoestadual", true, ", Inscrição Estadual não pode ficar em Branco !!!",
       "DbInscricaoEstadual"},
      {"clienteinscricaomunicipalobriga", "inscricaomunicipal", true,
       ", Inscrição Municipal não pode ficar em Branco !!!", "DbInscricaoMunicipal"},
  };
  // The texts of this table already end in " !!!" and are followed by kFimObrigaCliPot, while
  // those of segundas end in a comma and are followed by kFimObrigatorioCliPot. A row moved
  // between the tables needs its ending adapted.
  for (const Obriga& o : primeiras)
    if ((!o.soComCnpj || comCnpj) && opcao(o.opcao) && vazio(o.campo))
      return avisoCliPot(Sessao, QString::fromUtf8(o.texto) + kFimObrigaCliPot, QString::fromLatin1(o.foco));
  // Kept out of the table because its message stands alone, without the closing sentence about the
  // configuration.
  if (comCnpj && opcao("clipottelefonecomercialobriga") && vazio("fonecomercial"))
    return avisoCliPot(Sessao, QStringLiteral(", Telefone Comercial não pode ficar em Branco."), QStringLiteral("DbFoneComercial"));
  const QString email = campoCliPot(C, "email");
  const bool emailObriga = opcao("ClipotemailObriga");
  // An e-mail is validated when it is compulsory or when something was typed; a blank optional one
  // passes without a call.
  if ((emailObriga || !email.trimmed().isEmpty()) && !ValidaEmail(Sessao.Apelido(), email, emailObriga)) {
    AvisoRegistro a = avisoCliPot(Sessao, QString(), QStringLiteral("DbEmail"));
    // The notice carries nothing but the login name as its text, so it is marked silent: it serves
    // to stop the save and to move the focus.
    a.Silenciosa = true;
    return a;
  }
  if (fantasia.trimmed().isEmpty())
    return avisoCliPot(Sessao, QStringLiteral(", Nome Fantasia  do Cliente não pode ") + QStringLiteral("Ficar em branco. Verifique !!!"),
                       QStringLiteral("grade:fantasia"));
  // The row's own recno is excluded, or saving an unchanged prospect would find itself as a
  // duplicate. A new row, or one without a recno, uses 0 so that no stored row is left out of the
  // search.
  const QString recno = x.Inserindo ? QStringLiteral("0") : campoCliPot(C, "recno");
  if (!LinhaSql(Rede, QStringLiteral("select recno from clipot where fantasia=:f and recno<>:r limit 0,1"),
                {{QStringLiteral("f"), fantasia}, {QStringLiteral("r"), recno.isEmpty() ? QStringLiteral("0") : recno}})
           .isEmpty())
    return avisoCliPot(Sessao, QStringLiteral(", Existe cliente com esse nome Fantasia, ") + QStringLiteral("impossível duplicar !!!"),
                       QStringLiteral("grade:fantasia"));
  // These obligations come after the trade name checks, so a blank or duplicate name is reported
  // before a missing address or city.
  static const Obriga segundas[] = {
      {"clipotoenderecobriga", "endereco", false, ", Endereço não pode ficar em Branco, ", "EdEndereco"},
      {"clipotbairroobriga", "bairro", false, ", Bairro não pode ficar em Branco, ", "EdBairro"},
      {"clipotpaisobriga", "pais", false, ", País não pode ficar em Branco, ", "CbPais"},
      {"clipotvendedorobriga", "vendedor", false, ", Vendedor não pode ficar em Branco, ", "DbVendedor"},
      {"clipotcidadeobriga", "cidade", false, ", Cidade não pode ficar em Branco, ", "DbCidade"},
      {"clipotestadoobriga", "estado", false, ", Estado não pode ficar em Branco, ", "EdEstado"},
      {"clipotcodigoobriga", "codigo", false, ", Código não pode ficar em Branco, ", "DbCodigo"},
      {"clipotindicacaoobriga", "indicacao", false, ", Indicação não pode ficar em Branco, ", "DbIndicador"},
      {"clipotatividadeobriga", "atividade", false, ", Atividade não pode ficar em Branco, ", "DbAtividade"},
  };
  for (const Obriga& o : segundas)
    if (opcao(o.opcao) && vazio(o.campo))
      return avisoCliPot(Sessao, QString::fromUtf8(o.texto) + kFimObrigatorioCliPot, QString::fromLatin1(o.foco));
  // The last argument is false, so this notice gives a control to focus but no page to show.
  if (opcao("clipotindicacaoobriga") && vazio("ciente"))
    return avisoCliPot(Sessao, QStringLiteral(", Origem de Indicação não pode ficar ") +
                           QStringLiteral("em Branco, você pode definir na configuração se este campo deve ser ") +
                           QStringLiteral("Obrigatório !!!"),
                       QStringLiteral("DbOrigemIndicacao"), false);
  // The check digits are tested only when the field holds at least one digit, so an empty mask
  // passes while a CPF typed in part goes to ValidaCpf.
  const QString cpf = campoCliPot(C, "cpf");
  if (!SoNumeros(cpf).isEmpty() && !ValidaCpf(cpf))
    return avisoCliPot(Sessao, QStringLiteral(", Dígito Verificador do CPF Incorreto. ") + QStringLiteral("Verifique !!!"),
                       QStringLiteral("NumeroCpf"));
  if (comCnpj && !ValidaCnpj(campoCliPot(C, "cgc")))
    return avisoCliPot(Sessao, QStringLiteral("Dígito Verificador do CNPJ Incorreto. ") + QStringLiteral("Verifique !!!"),
                       QStringLiteral("NumeroCgc"));
  // Reached only after the checks above pass. It overwrites a typed birthday with the birth date's
  // day and month, 28/12/1980 giving "28/12", the same form that TermosAniversarioCliPot compares
  // with. Without a birth date the birthday stays as typed.
  if (TField* n = C->FindField(QStringLiteral("nascimento")); n && !n->IsNull())
    if (TField* a = C->FindField(QStringLiteral("aniversario"))) a->SetAsString(FormatDateTime(QStringLiteral("dd/mm"), n->AsDateTime()));
  return {};
}

// Has three outcomes: an empty notice when there are no digits or no other row has the number, a
// refusal when the check digits fail, and a question when another prospect has it. Recno leaves
// the row being edited out of the search.
AvisoRegistro ChecaCnpjCliPot(const SessaoPrograma& Sessao, const QString& Cgc, qint64 Recno, TZConnection* Rede) {
  if (SoNumeros(Cgc).isEmpty()) return {};
  if (!ValidaCnpj(Cgc))
    return avisoCliPot(Sessao, QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!"), QStringLiteral("NumeroCgc"));
  TZQuery q(Rede);
  // By its digits: a row keeps the register's mask, the dotted form or bare digits.
  q.SQL.SetText(QStringLiteral("select fantasia,recno,cgc from clipot where %1=:c and recno<>:r limit 1")
                    .arg(DigitosDoDocumentoSql(QStringLiteral("cgc"))));
  // Both sides must be reduced to digits, the column by the SQL expression and the value here; a
  // masked value would miss rows that hold the same number.
  q.ParamByName(QStringLiteral("c"))->SetAsString(SoNumeros(Cgc));
  q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Recno);
  q.Open();
  if (q.IsEmpty()) return {};
  AvisoRegistro a = avisoCliPot(Sessao, QStringLiteral(", CNPJ de Número [ ") + q.FieldByName(QStringLiteral("cgc"))->AsString() +
                                    QStringLiteral(" ]  já existe para o Cliente [") +
                                    q.FieldByName(QStringLiteral("fantasia"))->AsString() +
                                    QStringLiteral(" ] Gostria de criar mesmo assim ?"),
                                QStringLiteral("NumeroCgc"));
  // Marks the notice as a question: a repeated CNPJ may be accepted by the user, unlike a repeated
  // trade name, which is refused.
  a.Tipo = QStringLiteral("?");
  return a;
}

// Runs the insert or update, the uniqueness check and the renaming in other tables as one posting
// on C's own connection. A failure comes back in Erro with Gravado false; exceptions derived from
// std::exception do not leave the function.
ResultadoGravacaoCliPot GravaCliPot(const SessaoPrograma& Sessao, TZQuery* C, bool Inserindo) {
  ResultadoGravacaoCliPot r;
  TZConnection* rede = C->Connection();
  const QString fantasia = campoCliPot(C, "fantasia");
  try {
    ExecutaLancamento(
        [&] {
          // Reset inside the posting so that the flag reflects this run of the block alone, even
          // if the block were executed again.
          r.Renomeado = false;
          // As the customer's: the company a new one gets, or an edit moves it
          // to, read again first under lock, so one another workstation renamed
          // or deleted since the list leaves it under no company.
          if (Inserindo || C->FieldByName(QStringLiteral("empresa"))->OldValue().toString() != campoCliPot(C, "empresa"))
            ExigeEmpresaDoGrupoNoLancamento(rede, campoCliPot(C, "empresa"));
          // As the customer's: the trade name checked again in the posting.
          const auto unica = [&] {
            // Reads r.Recno at the moment of the call, so it has to be called after that field is
            // set; otherwise the row being saved would not be told apart from a duplicate.
            ExigeValorUnicoNoLancamento(rede, QStringLiteral("clipot"), QStringLiteral("fantasia"), fantasia, r.Recno,
                                        QStringLiteral("existe cliente potencial com esse nome fantasia [") + fantasia +
                                            QStringLiteral("] !!!"));
          };
          if (Inserindo) {
            // The row is inserted first because its recno is needed by the uniqueness check; a
            // duplicate then throws, and the insert does not stand.
            r.Recno = InsereRegistroSql(C, QStringLiteral("clipot"), QStringLiteral("id_cliente"), rede);
            unica();
            return;
          }
          // Set before the calls below, which use it to find the stored row and to exclude it from
          // the uniqueness check.
          r.Recno = campoCliPot(C, "recno").toLongLong();
          // As the supplier's: from the stored name, and only when the user renamed it.
          const QString antigo = ChaveGravadaParaCascata(
              rede, QStringLiteral("clipot"), QStringLiteral("fantasia"), QStringLiteral("recno"), r.Recno,
              C->FieldByName(QStringLiteral("fantasia"))->OldValue().toString(), fantasia);
          // Must follow the reading of the stored name above: once the change is written, the old
          // name is gone from the row and the linked tables could no longer be matched. Exige
          // turns a failed change into an exception, which ends the posting.
          RegistraAlteracao(Sessao.Apelido(), C, QStringLiteral("clipot"), QString::number(r.Recno), rede).Exige();
          unica();
          // An empty old name means there is nothing to cascade, and running the updates with it
          // would touch rows that have no customer name.
          if (antigo.isEmpty() || antigo == fantasia) return;
          const ParametrosSql v{{QStringLiteral("novo"), fantasia}, {QStringLiteral("antigo"), antigo}};
          // Only visits still open, without an end, follow the new name; finished ones keep the
          // name they were made under. Likewise only os rows of tipo '3' are renamed, so rows of
          // other kinds with the same name are left alone.
          ExecutaSqlLancamento(
              QStringLiteral("update agenda set Fantasia=:novo where Fantasia=:antigo and datafim is null"), v, rede);
          ExecutaSqlLancamento(QStringLiteral("update os set Cliente=:novo where Cliente=:antigo and tipo='3'"), v, rede);
          r.Renomeado = true;
        },
        rede);
  } catch (const std::exception& e) {
    // Clears the recno and the rename flag that the block may already have set, so the caller does
    // not take them for stored results.
    r = {};
    r.Erro = QString::fromUtf8(e.what());
    return r;
  }
  r.Gravado = true;
  // Logged after the posting has succeeded, so a failed insert leaves no entry. Edits are not
  // logged here; RegistraAlteracao receives the user's name for them.
  if (Inserindo)
    GravaLog(AutorDaSessao(Sessao), QStringLiteral("Inclusão de Cli Potencial"), QStringLiteral("Incluído cliente Potencial ") + fantasia);
  return r;
}

// Returns the reason to refuse, or empty text when deletion may go on. The movements are looked up
// only if a row in cliente has the same trade name; without one the prospect can be deleted at
// once. The share locks last until the transaction ends, so this belongs inside the deletion's
// transaction.
QString MotivoRecusaExclusaoCliPot(const QString& Fantasia, TZConnection* Rede) {
  if (!LinhaSql(Rede, QStringLiteral("select recno from cliente where fantasia=:f limit 0,1 lock in share mode"),
                {{QStringLiteral("f"), Fantasia}})
           .isEmpty())
    return QString();
  // The table names are fixed literals, which is why they can be joined into the statement; the
  // customer name is still bound. The first movement found is enough, and its number goes into the
  // message.
  for (const char* tabela : {"venda", "os"}) {
    const QString numero =
        PrimeiroValorSql(Rede, QStringLiteral("select numero from ") + QString::fromLatin1(tabela) +
                                   QStringLiteral(" where cliente=:f limit 0,1 lock in share mode"),
                         {{QStringLiteral("f"), Fantasia}});
    if (!numero.isEmpty())
      return QStringLiteral("Impossível Excluir. Registro Usado em Movimentação de Estoque [") + numero +
             QStringLiteral(" !!!");
  }
  return QString();
}

ExclusaoRegistro ExcluiCliPot(qint64 Recno, TZConnection* Rede) {
  // The name tested comes from the row handed to the callback, not from the caller, so a trade
  // name changed since the list was read is judged by its current value.
  return ExcluiRegistroConferido(Rede, QStringLiteral("clipot"), Recno, [Rede](TZQuery& Gravado) {
    return MotivoRecusaExclusaoCliPot(Gravado.FieldByName(QStringLiteral("fantasia"))->AsString(), Rede);
  });
}

// Ends in one of three ways: a notice that the postal code table is empty, a notice that this code
// was not found, or Achou true with the address. The empty table is tested first so that the user
// is not told that a single code is missing when none is loaded.
CepCliPot ProcuraCepCliPot(const SessaoPrograma& Sessao, const QString& Cep, TZConnection* Rede) {
  CepCliPot c;
  if (PrimeiroValorSql(Rede, QStringLiteral("select count(*) from cep"), {}) == QLatin1String("0")) {
    c.Aviso = Sessao.Apelido() +
              QStringLiteral(", a Tabela de CEP está vazia, você pode fazer o download dela no site da Kelvor e facilitar ") +
              QStringLiteral(" o cadastramento de seus clientes, não existe custo para o download desta Tabela !!!");
    return c;
  }
  const QStringList l = LinhaSql(Rede, QStringLiteral("select logradouro,bairro,uf,cidade from cep where cep=:c limit 0,1"),
                                 {{QStringLiteral("c"), Cep}});
  if (l.isEmpty()) {
    c.Aviso = TextoCepNaoEncontrado(Sessao, Cep, true);
    return c;
  }
  c.Achou = true;
  // The positions follow the column order of the select above, so the two must change together.
  c.Endereco = l.value(0);
  c.Bairro = l.value(1);
  c.Uf = l.value(2);
  c.Cidade = l.value(3);
  return c;
}

// A blank state code returns empty text without a query.
QString EstadoDaUf(const QString& Uf, TZConnection* Rede) {
  if (Uf.trimmed().isEmpty()) return QString();
  return PrimeiroValorSql(Rede, QStringLiteral("select descricao from estado where codigo=:c limit 0,1"),
                          {{QStringLiteral("c"), Uf}});
}

// ---------------------------------------------------------------------------

QString TermosAniversarioCliPot(const QString& Inicio, const QString& Fim) {
  // Expects both bounds as "dd/mm", five characters without blanks: the day is read at position 0
  // and the month at 3. A bound of another length, a part that is not a number or a month outside
  // 1 to 12 gives empty text, which the caller takes as no birthday condition.
  const auto parte = [](const QString& t, int i) { return t.mid(i, 2); };
  if (Inicio.size() != 5 || Fim.size() != 5 || Inicio.contains(u' ') || Fim.contains(u' ')) return QString();
  bool ok[4];
  const int di = parte(Inicio, 0).toInt(&ok[0]), mi = parte(Inicio, 3).toInt(&ok[1]);
  const int df = parte(Fim, 0).toInt(&ok[2]), mf = parte(Fim, 3).toInt(&ok[3]);
  for (bool b : ok)
    if (!b) return QString();
  if (mi < 1 || mi > 12 || mf < 1 || mf > 12) return QString();
  QStringList termos;
  // Months from the start to the end, across the year's end when the end comes first.
  const bool volta = mf < mi || (mf == mi && df < di);
  // From 28/12 to 03/01 the period wraps: (12-12)+1+1 = 2 months. From 20/03 to 10/03 it also
  // wraps, giving 9+3+1 = 13 months, so March is visited twice, first from the 20th and finally up
  // to the 10th.
  const int meses = volta ? (12 - mi) + mf + 1 : mf - mi + 1;
  for (int k = 0; k < meses; ++k) {
    const int mes = (mi - 1 + k) % 12 + 1;
    const int primeiro = k == 0 ? di : 1;
    // Each month but the last runs to 31 whatever its length; a term such as '31/02' matches no
    // real birthday and does no harm. For 28/12 to 03/01 this yields 28 to 31 of month 12, then 01
    // to 03 of month 01.
    const int ultimo = k == meses - 1 ? df : 31;
    for (int dia = primeiro; dia <= ultimo; ++dia)
      termos << QStringLiteral("Aniversario='%1/%2'").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
  }
  return termos.join(QStringLiteral(" or "));
}

// Collects SQL terms in partes, joined by "and", and a readable account in c.Descricao. A date
// that cannot be read sets c.Recusa but the building goes on without that bound, so the caller has
// to look at Recusa before using Condicao.
CondicaoCliPot MontaCondicaoCliPot(const FiltroCliPot& x) {
  CondicaoCliPot c;
  QStringList partes;
  // Matches the start of the column: "ANA" for the trade name gives Fantasia like 'ANA%' and the
  // description "(Nome=ANA)". The escaped text goes only to the SQL; the description shows what
  // was typed.
  const auto prefixo = [&](const QString& t, const char* coluna, const char* descricao) {
    if (t.isEmpty()) return;
    partes << QString::fromLatin1(coluna) + QStringLiteral(" like '") + EscapaSql(t) + QStringLiteral("%'");
    c.Descricao += u'(' + QString::fromUtf8(descricao) + u'=' + t + u')';
  };
  prefixo(x.Fantasia, "Fantasia", "Nome");
  prefixo(x.TipoCliente, "TipoCli", "Tipo Cliente");
  prefixo(x.Razao, "nome", "Raz Soc");
  prefixo(x.Midia, "ciente", "Mídia");
  prefixo(x.Contato, "contato", "Contato");
  prefixo(x.Indicador, "Indicacao", "Tipo Indicação");
  if (!x.Observacao.isEmpty()) {
    // The one text searched anywhere in its column, with a wildcard on both sides; the others must
    // match from the beginning.
    partes << QStringLiteral("historico like '%") + EscapaSql(x.Observacao) + QStringLiteral("%'");
    c.Descricao += QStringLiteral("(Obs=") + x.Observacao + u')';
  }
  // A document is searched by its digits, whatever literals the row keeps (a text
  // with no digit stays a text).
  const auto documento = [&](const QString& t, const char* coluna, const char* descricao) {
    const QString digitos = SoNumeros(t);
    if (digitos.isEmpty()) return prefixo(t, coluna, descricao);
    // The value here is made of digits alone, so it needs no escaping, and the column is reduced
    // the same way as in ChecaCnpjCliPot.
    partes << DigitosDoDocumentoSql(QString::fromLatin1(coluna)) + QStringLiteral(" like '") + digitos +
                  QStringLiteral("%'");
    c.Descricao += u'(' + QString::fromUtf8(descricao) + u'=' + t + u')';
  };
  documento(x.Cpf, "Cpf", "CPF");
  prefixo(x.Empresa, "Empresa", "Empresa");
  prefixo(x.PlanoSaude, "PlanoSaude", "Convênio");
  prefixo(x.Email, "Email", "Email");
  documento(x.Cgc, "CGC", "CGC");
  prefixo(x.Bairro, "Bairro", "Bairro");
  prefixo(x.Vendedor, "Vendedor", "Vendedor");
  prefixo(x.Atividade, "Atividade", "Atividade");
  prefixo(x.Cidade, "Cidade", "Cidade");
  // A date left blank asks nothing; one typed in part is read whole (" 5/03/2024"
  // is the 5th) or refuses the filter naming its bound, never dropped.
  const auto inclusao = [&](const QString& t, const char* op) {
    if (DataNaoDigitada(t)) return;
    const bool fim = QLatin1String(op) == QLatin1String("<=");
    bool hora = false;
    const QDateTime m = DataHoraDigitada(t, &hora);
    if (!m.isValid()) {
      // The first refusal is kept: with both dates unreadable, the user is told about the initial
      // one.
      if (c.Recusa.isEmpty())
        c.Recusa = fim ? QStringLiteral(", a data final da inclusão informada não é válida, verifique!")
                       : QStringLiteral(", a data inicial da inclusão informada não é válida, verifique!");
      return;
    }
    // The end is typed to the minute, or to the day with its time blank, while
    // the inclusion carries seconds: the period takes that whole minute or day.
    QString sql = QStringLiteral("Inclusao>=") + EntreAspas(m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (fim) {
      // The upper bound is exclusive. An end of 05/03/2024 without a time becomes before
      // 2024-03-06 00:00:00; with 14:30, one colon, before 14:31:00; with seconds typed, one
      // second later. The day-only case must be tested first, because there the colons say
      // nothing.
      const QDateTime depois = !hora ? QDateTime(m.date().addDays(1), QTime(0, 0))
                               : t.count(u':') == 1 ? m.addSecs(60)
                                                    : m.addSecs(1);
      sql = QStringLiteral("Inclusao<") + EntreAspas(depois.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    partes << sql;
    c.Descricao += QStringLiteral("(Inclusão") + QString::fromLatin1(op) + t + u')';
  };
  inclusao(x.InicioInclusao, ">=");
  inclusao(x.FimInclusao, "<=");
  if (!x.Uf.isEmpty()) {
    partes << QStringLiteral("UF=") + EntreAspas(x.Uf);
    c.Descricao += QStringLiteral("(UF=") + x.Uf + u')';
  }
  if (x.TipoPessoa == QStringLiteral("Física")) {
    // The parentheses keep the "or" together once the term is joined to others by "and".
    partes << QStringLiteral("(CGC='' or cgc is null)");
    c.Descricao += QStringLiteral("(Pessoa Física)");
  } else if (x.TipoPessoa == QLatin1String("Juridica")) {
    // A null CGC is left out as well, since a comparison with null is not true in SQL; this makes
    // the two kinds of person complementary.
    partes << QStringLiteral("CGC<>''");
    c.Descricao += QStringLiteral("(Pessoa Jurídica)");
  }
  const QString aniversarioInicio = AniversarioDoFiltro(x.InicioAniversario, "inicial", c.Recusa);
  const QString aniversarioFim = AniversarioDoFiltro(x.FimAniversario, "final", c.Recusa);
  QString condicao = partes.join(QStringLiteral(" and "));
  const QString aniversario = TermosAniversarioCliPot(aniversarioInicio, aniversarioFim);
  // The birthday terms are joined by "or", which binds more loosely than "and"; without the
  // parentheses a row matching a single day would pass whatever the other filters say.
  if (!aniversario.isEmpty())
    condicao += (condicao.isEmpty() ? QStringLiteral("(") : QStringLiteral(" and(")) + aniversario + u')';
  if (!condicao.isEmpty()) c.Condicao = QStringLiteral(" where ") + condicao;
  return c;
}

// Condicao must be empty or already begin with " where ", as MontaCondicaoCliPot and
// CondicaoVendedorCliPot return it. CampoOrdem enters the statement as it is, so it has to be a
// column name. With Primeiros100 the count covers the whole table, not the rows listed.
ListaCliPot SqlListaCliPot(const QString& Condicao, const QString& CampoOrdem, bool Primeiros100) {
  ListaCliPot l;
  l.Sql = QStringLiteral("select * from clipot ") + Condicao + QStringLiteral(" order by ") + CampoOrdem;
  if (Primeiros100) {
    l.Sql += QStringLiteral(" limit 0,100");
    l.SqlContagem = QStringLiteral("select count(recno) from clipot");
  } else {
    l.SqlContagem = QStringLiteral("select count(recno) from clipot ") + Condicao;
  }
  return l;
}

// In the limited mode Total is the size of the table, hence the added words saying that only 100
// are shown.
QString TituloListaCliPot(qint64 Total, bool Primeiros100, bool Clinica) {
  if (Primeiros100)
    return QString::number(Total) + (Clinica ? QStringLiteral(" Paciente(s) Potencial(is) Mostrado apenas 100 - use Filtro")
                                             : QStringLiteral(" Cliente(s) Potencial(is) Mostrado apenas 100 - use Filtro"));
  return QString::number(Total) + u' ' +
         (Clinica ? QStringLiteral("Pacientes(s) Potencial(is)") : QStringLiteral("Cliente(s) Potencial(is)"));
}

QString TituloTerciarioCliPot(const QString& Descricao, qint64 Linhas) {
  return (Descricao.isEmpty() ? QStringLiteral("Todo o Arquivo") : Descricao) + QStringLiteral(", Total de Clientes ") +
         QString::number(Linhas);
}

// An empty seller gives like '%', which keeps each row whose seller is not null.
QString CondicaoVendedorCliPot(const QString& Vendedor) {
  return QStringLiteral(" where vendedor like '") + EscapaSql(Vendedor) + QStringLiteral("%'");
}

// The list is built once and returned by reference, so it remains valid for the whole run of the
// program.
const std::vector<ListaCampoCliente>& ListasCampoCliPot() {
  const auto lista = [](const char* Campo, const char* Tabela, const char* Banco, const char* Coluna,
                        const char* Proximo, int Altura) {
    // The table below gives the database before the column, while ListaCampoCliente takes the
    // column first; the swap happens here, so new rows must follow the order of the lambda's
    // parameters.
    return ListaCampoCliente{QString::fromLatin1(Campo), QString::fromLatin1(Tabela), QString::fromLatin1(Coluna),
                             QString::fromLatin1(Banco), {}, QString::fromLatin1(Proximo), Altura};
  };
  static const std::vector<ListaCampoCliente> l{
      lista("DbTipoCli", "tipocli", "rede", "tipo", "DbVendedor", 9),
      lista("DbVendedor", "", "tmp", "nome", "DbFoneResidencial", 7),
      lista("DbAtividade", "atividad", "rede", "atividade", "DbInscricaoEstadual", 9),
      lista("DbPlanoSaude", "convenio", "rede", "planosaude", "NumeroCpf", 9),
      lista("DbIndicador", "indica", "rede", "Indicacao", "DbAtividade", 9),
      lista("DbOrigemIndicacao", "ciente", "rede", "Descricao", "DbIndicador", 9),
      lista("DbSituacao", "situacao", "rede", "situacao", "EdCep", 7),
  };
  return l;
}

const ListaCampoCliente* ListaDoCampoCliPot(const QString& Campo) {
  return ListaDoCampoCliente(ListasCampoCliPot(), Campo);
}

// Exact, case-sensitive control names, spelled as in ListasCampoCliPot.
bool CampoApagadoPeloDeleteCliPot(const QString& Campo) {
  return Campo == QLatin1String("DbVendedor") || Campo == QLatin1String("DbAtividade");
}

// The order sets the precedence: a focused selected cell is yellow even when read-only, and a cell
// that is neither keeps the colours it came with.
CoresCelulaCliente CoresDaCelulaCliPot(const CelulaCliente& C, CoresCelulaCliente Padrao) {
  if (C.SelecionadaComFoco) return {clYellow, clBlack};
  if (C.SoLeitura) return {clSilver, clBlack};
  return Padrao;
}

int ColunaDaCelulaSelecionadaCliPot(const QString& Campo) {
  const QString c = Campo.toLower();
  // The "or" is evaluated before the conditional, so both columns give 2 and others give -1; the
  // name was lowered first, so its case does not matter.
  return c == QLatin1String("inclusao") || c == QLatin1String("contato") ? 2 : -1;
}
