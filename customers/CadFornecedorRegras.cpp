/*
 * Decides what the supplier register accepts, stores, lists and deletes, leaving the screen to
 * show the notices and move the focus. The Checa functions return an AvisoRegistro, empty when
 * there is nothing to report, otherwise with a text and the control or grid column to focus.
 * ChecaFornecedorAntesGravar runs before GravaFornecedor, which repeats the checks that other
 * workstations can upset and carries a changed trade name into the tables that refer to suppliers
 * by name. The filter functions turn the panel's texts into a condition, a readable description
 * and the list's SQL. The remaining functions are tables and texts for lookups, captions, cards
 * and labels.
 */
#include "customers/CadFornecedorRegras.h"

#include <exception>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

// A column the dataset lacks reads as empty text instead of raising an error, so the checks below
// treat it exactly like a field left blank.
QString campoFornec(TDataSet* D, const char* Nome) {
  TField* f = D->FindField(QString::fromLatin1(Nome));
  return f ? f->AsString() : QString();
}

void poeFornec(TDataSet* D, const char* Nome, const QVariant& Valor) {
  PoeCampoRegistro(D, QString::fromLatin1(Nome), Valor);
}

// Foco is either the name of an edit or "grade:" followed by a grid column, and Pagina names the
// tab holding the edit, empty when there is none to open. Tipo is "OK" for a plain notice, "ERRO"
// for the repeated CPF and "?" for a question whose answer is awaited.
AvisoRegistro avisoFornec(const QString& Texto, const QString& Foco, const QString& Pagina = QString(),
                          const QString& Tipo = QStringLiteral("OK")) {
  AvisoRegistro a;
  a.Texto = Texto;
  a.Foco = Foco;
  a.Pagina = Pagina;
  a.Tipo = Tipo;
  return a;
}

QString paginaComplementoFornec() { return QString::fromLatin1(kPaginaFornecComplemento); }

}  // namespace

// ---------------------------------------------------------------------------

QString UfDoEstado(const QString& Descricao, TZConnection* Rede) {
  // A blank state gives a blank code without a query. An unknown description gives no code either,
  // so callers can store the result as it comes.
  if (Descricao.trimmed().isEmpty()) return QString();
  return PrimeiroValorSql(Rede, QStringLiteral("select codigo from estado where descricao=:d limit 0,1"),
                          {{QStringLiteral("d"), Descricao}});
}

// Fills the row of a supplier just begun. The code is derived from the same state that is written,
// so estado and uf agree from the start, and the inclusion date comes from the server, so a wrong
// clock at the workstation does not matter.
void PreencheNovoFornecedor(TDataSet* F, const QString& EstadoEmpresa, const QString& Empresa, TZConnection* Rede) {
  poeFornec(F, "tipocli", QStringLiteral("BOM"));
  poeFornec(F, "contribuinte", QStringLiteral("F"));
  poeFornec(F, "estado", EstadoEmpresa);
  poeFornec(F, "uf", UfDoEstado(EstadoEmpresa, Rede));
  poeFornec(F, "empresa", Empresa);
  poeFornec(F, "inclusao", DateTimeToQDateTime(AgoraServidor(Rede).Data));
  poeFornec(F, "id_fornecedor", ProximoCodigo(Rede, QStringLiteral("fornec"), QStringLiteral("id_fornecedor")));
}

// TiraEspacos works on what RetiraCaracteresSql leaves, so spaces uncovered by the removal are
// seen too; swapping the calls would let them through.
QString NomeFornecedorDigitado(const QString& Texto) { return TiraEspacos(RetiraCaracteresSql(Texto)); }

DataDigitada DataFornecedorDigitada(const QString& Texto) {
  DataDigitada d;
  // Only a field left blank, or all zeros, is no date; a day's first place left
  // blank (" 5/03/2024") is that day, and a date typed otherwise in part is told.
  if (DataSemValor(Texto)) return d;
  const QDate data = DataDigitadaDiaMesAno(Texto);
  d.Valida = data.isValid();
  d.Vazia = !d.Valida;
  // The text is rewritten with every place filled, so " 5/03/2024" comes back as "05/03/2024".
  if (d.Valida) d.Texto = data.toString(QStringLiteral("dd/MM/yyyy"));
  return d;
}

AvisoRegistro ChecaParticipanteFornecedor(const SessaoPrograma& Sessao, const QString& Texto) {
  const QString t = Texto.trimmed();
  // Blank is accepted, because ChecaFornecedorAntesGravar assigns a code to a supplier without
  // one. A text that gives no integer counts as 0, so "abc", "0" and "-3" are refused and "12"
  // passes.
  if (t.isEmpty() || InteiroDoTexto(t).value_or(0) > 0) return {};
  return avisoFornec(Sessao.Apelido() + QStringLiteral(", o código do participante só ") +
                         QStringLiteral("pode ser numerico inteiro !!!"),
                     QStringLiteral("DbCodigoParticipante"));
}

// ---------------------------------------------------------------------------

namespace {
// Another supplier holding the CPF of F (its CPF and trade name), for the check
// as it is typed and, read under lock, again in the save's posting (Recno the
// row saved). Empty when there is none or nothing to check.
QStringList cpfDeOutroFornecedor(TDataSet* F, const QString& Pais, TZConnection* Rede, qint64 Recno = -1,
                                 bool NoLancamento = false) {
  // Only the first eight digits are tested, which keeps the number within a plain integer:
  // "123.456.789-09" gives 12345678 and goes on. A blank field or a bare mask gives 0 and ends
  // here without a query, as does a country other than exactly "BRASIL".
  const QString cpf = campoFornec(F, "cpf");
  if (Pais != QLatin1String("BRASIL") || InteiroDoTexto(SoNumeros(cpf, 14).left(8)).value_or(0) == 0) return {};
  // Both sides are compared by digits, so differing punctuation does not hide a repetition. Rows
  // sharing either the trade name or the company name with F are not counted. The default Recno of
  // -1 is meant for the check while typing, where no row is excluded by number; the posting passes
  // the real one and adds "for update" to read and lock the row as it stands now.
  return LinhaSql(Rede,
                  QStringLiteral("select cpf,fantasia from fornec where %1=:c and Fantasia<>:f and Nome<>:n and "
                                 "recno<>:r limit 0,1")
                          .arg(DigitosDoDocumentoSql(QStringLiteral("cpf"))) +
                      (NoLancamento ? QStringLiteral(" for update") : QString()),
                  {{QStringLiteral("c"), SoNumeros(cpf)}, {QStringLiteral("f"), campoFornec(F, "fantasia")},
                   {QStringLiteral("n"), campoFornec(F, "nome")}, {QStringLiteral("r"), Recno}});
}
// Outro is the pair returned by cpfDeOutroFornecedor, the CPF first and the trade name second. The
// check while typing and the posting share this text, so the user reads the same refusal from
// either.
QString cpfRepetidoFornecedor(const QStringList& Outro) {
  return QStringLiteral("CPF de Número [ ") + Outro.value(0) + QStringLiteral(" ] já existe para o Cliente [ ") +
         Outro.value(1) + QStringLiteral(" ] impossível duplicar !!!");
}
}  // namespace

// The check digits come first, so a mistyped CPF is told as such and the table is searched only
// for a well-formed one. This guard must stay the same as the one in cpfDeOutroFornecedor, or one
// of them would judge numbers the other skips.
AvisoRegistro ChecaCpfFornecedor(const SessaoPrograma& Sessao, TDataSet* F, const QString& Pais, TZConnection* Rede) {
  const QString cpf = campoFornec(F, "cpf");
  if (Pais != QLatin1String("BRASIL") || InteiroDoTexto(SoNumeros(cpf, 14).left(8)).value_or(0) == 0) return {};
  if (!ValidaCpf(cpf))
    return avisoFornec(Sessao.Apelido() + QStringLiteral(", Dígito Verificador do CPF Incorreto. Verifique !!!"),
                       QStringLiteral("DbCpf"));
  const QStringList achou = cpfDeOutroFornecedor(F, Pais, Rede);
  if (achou.isEmpty()) return {};
  return avisoFornec(Sessao.Apelido() + QStringLiteral(", ") + cpfRepetidoFornecedor(achou), QStringLiteral("DbCpf"),
                     QString(), QStringLiteral("ERRO"));
}

// Tests the check digits only; a repeated CNPJ is a question asked at saving time by
// ChecaFornecedorAntesGravar. Blank texts, texts starting with a slash, texts without a digit and
// suppliers from outside "BRASIL" are not judged.
AvisoRegistro ChecaCnpjFornecedor(const SessaoPrograma& Sessao, const QString& Cnpj, const QString& Pais) {
  const QString t = Cnpj.trimmed();
  if (t.isEmpty() || t.startsWith(u'/') || SoNumeros(t).isEmpty() || Pais != QLatin1String("BRASIL")) return {};
  if (ValidaCnpj(t)) return {};
  return avisoFornec(Sessao.Apelido() + QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!"),
                     QStringLiteral("DbCgc"));
}

// The postal code is compared as passed, so it must have the form the cep table stores. This is
// more than a read: a code that is found also hands its district and street type to
// AcrescentaNomeTabela.
EnderecoCep ProcuraCepFornecedor(const QString& Cep, TZConnection* Rede) {
  EnderecoCep e;
  const QStringList l =
      LinhaSql(Rede, QStringLiteral("select bairro,tipologradouro,logradouro,uf,cidade from cep where cep=:c limit 0,1"),
               {{QStringLiteral("c"), Cep}});
  if (l.isEmpty()) return e;
  e.Achou = true;
  // The positions follow the select list above, so a column added or moved there must be moved
  // here as well.
  e.Bairro = l.value(0);
  e.TipoLogradouro = l.value(1);
  e.Logradouro = l.value(2);
  e.Uf = l.value(3);
  e.Cidade = l.value(4);
  // New districts and street types join their tables.
  AcrescentaNomeTabela(Rede, QStringLiteral("bairro"), e.Bairro);
  AcrescentaNomeTabela(Rede, QStringLiteral("logradouro"), e.TipoLogradouro);
  return e;
}

// Every address column is overwritten, even with an empty value, so it should be called only with
// a result whose Achou is true. The number is not touched. Only uf is written, not estado, the
// separate column that ChecaFornecedorAntesGravar requires.
void AplicaCepFornecedor(TDataSet* F, const EnderecoCep& E) {
  poeFornec(F, "endereco", E.Logradouro);
  poeFornec(F, "bairro", E.Bairro);
  poeFornec(F, "logradouro", E.TipoLogradouro);
  poeFornec(F, "uf", E.Uf);
  poeFornec(F, "cidade", E.Cidade);
  // Unlike the address, a country already chosen is kept; only a blank one becomes "BRASIL", the
  // exact text the CPF and CNPJ checks compare with.
  if (campoFornec(F, "pais").trimmed().isEmpty()) poeFornec(F, "pais", QStringLiteral("BRASIL"));
}

// ---------------------------------------------------------------------------

AvisoRegistro ChecaFornecedorAntesGravar(const SessaoPrograma& Sessao, TDataSet* F, const ContextoGravacaoFornecedor& x,
                                         const PerguntaRegistro& Pergunta, TZConnection* Rede) {
  // Two kinds of refusal meet here. Some texts are collected in coletado and returned at the very
  // end, others return at once, so an immediate refusal hides anything collected before it. With a
  // blank company and a repeated trade name, for instance, the user is told only of the repetition
  // and sees the company text at the next attempt.
  const QString empresa = campoFornec(F, "empresa");
  const QString nome = campoFornec(F, "nome");
  const QString fantasia = campoFornec(F, "fantasia");
  // This writes into F before anything is checked, so the row keeps its new code even when the
  // save is refused, and the next attempt does not ask for another.
  if (campoFornec(F, "codigoparticipante").trimmed().isEmpty())
    poeFornec(F, "codigoparticipante", QString::number(ProximoCodigoParticipante(Sessao.Rede)));

  // Steps that collect a text and the column of the grid to select.
  QString coletado, coluna;
  if (empresa.trimmed().isEmpty())
    coletado = QStringLiteral("Empresa não Pode Ficar em branco, você está em ambiente Multi-Empresa !!!");
  else if (!x.EmpresasVisiveis.contains(empresa))
    coletado = QStringLiteral("Nome da empresa não cadastrado na tabela de grupo de empresas !!!");
  if (!coletado.isEmpty()) coluna = QStringLiteral("empresa");
  if (nome.contains(u'\'')) {
    coletado += Sessao.Apelido() + QStringLiteral(", não é permitido Apóstrofo na Razão Social do Fornecedor !!!");
    coluna = QStringLiteral("nome");
  } else if (fantasia.contains(u'\'')) {
    coletado += Sessao.Apelido() + QStringLiteral(", não é permitido Apóstrofo no nome Fantasia do Fornecedor !!!");
    coluna = QStringLiteral("fantasia");
  } else if (!empresa.trimmed().isEmpty() && !x.EmpresasVisiveis.contains(empresa)) {
    coletado += Sessao.Apelido() +
                QStringLiteral(", o nome da Empresa não está Cadastrado na Tabela de Grupo de Empresas. Verifique !!!");
    coluna = QStringLiteral("empresa");
  }
  // This second chain adds its text to what the first collected but takes over coluna, so the
  // focus goes to the last problem found while the message still tells the earlier ones.
  if (nome.trimmed().isEmpty()) {
    coletado += Sessao.Apelido() + QStringLiteral(", a Razão Social do Fornecedor não pode Ficar em Branco. Verifique.");
    coluna = QStringLiteral("nome");
  } else if (fantasia.trimmed().isEmpty()) {
    coletado += Sessao.Apelido() + QStringLiteral(", o nome Fantasia do Fornecedor não pode Ficar em Branco. Verifique.");
    coluna = QStringLiteral("fantasia");
  }

  // Steps that stop at once.
  const QString recno = x.Inserindo ? QString() : campoFornec(F, "recno");
  // A row being inserted has no number yet, so "0" is used and no stored supplier is excluded; an
  // edited row excludes itself. The result is ignored for a blank trade name, which already has
  // its own text. GravaFornecedor repeats this test inside the posting.
  const QString outro = PrimeiroValorSql(
      Rede, QStringLiteral("select recno from fornec where fantasia=:f and recno<>:r limit 0,1"),
      {{QStringLiteral("f"), fantasia}, {QStringLiteral("r"), recno.isEmpty() ? QStringLiteral("0") : recno}});
  if (!fantasia.trimmed().isEmpty() && !outro.isEmpty())
    return avisoFornec(Sessao.Apelido() + QStringLiteral(", fornecedor já cadastrado, verifique !!!"),
                       QStringLiteral("grade:fantasia"));
  // The activity is looked up whether or not it was filled in, so a blank one is refused too
  // unless atividad holds a blank row.
  if (LinhaSql(Rede, QStringLiteral("select recno from atividad where atividade=:a limit 0,1"),
               {{QStringLiteral("a"), campoFornec(F, "atividade")}})
          .isEmpty())
    return avisoFornec(Sessao.Apelido() + QStringLiteral(", atividade não cadastrada, verifique !!!"),
                       QStringLiteral("FornecDbAtividade"), paginaComplementoFornec());
  if (x.FoneComercialObriga && campoFornec(F, "fonecomercial").trimmed().isEmpty())
    return avisoFornec(Sessao.Apelido() + QStringLiteral(", obrigatório preencher o Telefone Comercial. Verifique."),
                       QStringLiteral("DbFoneComercial"), paginaComplementoFornec());
  if (x.ContatoObriga && campoFornec(F, "contato").trimmed().isEmpty())
    return avisoFornec(Sessao.Apelido() + QStringLiteral(", obrigatório preencher o nome do contato. Verifique."),
                       QStringLiteral("grade:contato"));
  const QString email = campoFornec(F, "email");
  // The notice carries no text of its own, only the tab and the edit to focus, and Silenciosa
  // tells the caller that there is nothing to show while the save is still refused.
  if (!email.trimmed().isEmpty() && !ValidaEmail(Sessao.Apelido(), email, false)) {
    AvisoRegistro a = avisoFornec(QString(), QStringLiteral("DbEmail"), paginaComplementoFornec());
    a.Silenciosa = true;
    return a;
  }
  const QString cnpj = campoFornec(F, "cgc").trimmed();
  // Checked again here because the row may reach the save without its CNPJ edit having been left.
  // Unlike ChecaCnpjFornecedor, this step does not look at the country.
  if (!cnpj.isEmpty() && !cnpj.startsWith(u'/')) {
    if (!ValidaCnpj(cnpj)) {
      // Assigned, not appended: this text and its edit take the place of what was collected, so
      // the message and the focus speak of the same field. The missing state further down does the
      // same and, coming later, wins over this one.
      coletado = QStringLiteral("Dígito Verificador do CGC Incorreto. Verifique !!!");
      coluna = QStringLiteral("DbCgc");
    }
    // Compared by its digits: a text with none (a mask's literals) is no
    // document, not the duplicate of every supplier without one.
    const QStringList dup =
        SoNumeros(cnpj).isEmpty()
            ? QStringList()
            : LinhaSql(Rede,
                       QStringLiteral("select fantasia,nome from fornec where %1=:c and Fantasia<>:f and Nome<>:n "
                                      "limit 0,1")
                           .arg(DigitosDoDocumentoSql(QStringLiteral("CGC"))),
                       {{QStringLiteral("c"), SoNumeros(cnpj)}, {QStringLiteral("f"), fantasia},
                        {QStringLiteral("n"), nome}});
    if (!dup.isEmpty()) {
      AvisoRegistro q = avisoFornec(Sessao.Apelido() + QStringLiteral(", CNPJ de Número [ ") + cnpj +
                                        QStringLiteral(" ] já existe para o Fornecedor [") + dup.value(0) +
                                        QStringLiteral(" - ") + dup.value(1) +
                                        QStringLiteral("] deseja realmente duplicar ?"),
                                    QStringLiteral("DbCgc"), paginaComplementoFornec(), QStringLiteral("?"));
      // A repeated CNPJ is allowed when the user agrees. Only "SIM" goes on to the remaining
      // checks; any other answer, or no Pergunta to ask with, refuses. The notice is then silent
      // because the question already told the user.
      if (!Pergunta || Pergunta(q) != QLatin1String("SIM")) {
        q.Silenciosa = true;
        return q;
      }
    }
  }
  if (campoFornec(F, "estado").trimmed().isEmpty()) {
    coletado = Sessao.Apelido() + QStringLiteral(", o Estado do fornecedor deve ser ") +
               QStringLiteral("preenchido para tributação de ICMS. Verifique !!!");
    coluna = QStringLiteral("DbEstado");
  }
  // "T" marks a supplier who pays ICMS. PreencheNovoFornecedor starts the field as "F", so a new
  // supplier meets this demand only after the option is ticked.
  if (campoFornec(F, "contribuinte") == QLatin1String("T") && campoFornec(F, "inscricaoestadual").trimmed().isEmpty())
    return avisoFornec(
        Sessao.Apelido() + QStringLiteral(", fornecedor contribuinte de ICMS, deve ter a inscrição estadual preenchida! ") +
            QStringLiteral("Caso não seja um contribuinte, vá na aba \"condições comerciais\" e desmarque a opção ") +
            QStringLiteral("\"Contribuinte que paga ICMS\"."),
        QStringLiteral("DbInscricaoEstadual"), paginaComplementoFornec());
  // Reaching this point with nothing collected is the only way to an accepted save, which the
  // caller sees as an empty notice.
  if (coletado.isEmpty()) return {};
  // The state and the CNPJ texts focus their edits; the others the grid's column.
  if (coluna == QLatin1String("DbCgc") || coluna == QLatin1String("DbEstado"))
    return avisoFornec(coletado, coluna, paginaComplementoFornec());
  return avisoFornec(coletado, QStringLiteral("grade:") + coluna);
}

// The updates that carry a new trade name into the tables that store it as text, each with the
// wait message shown while it runs. Where the column is Cliente, customers and suppliers share it,
// so the Tipo filter keeps the update away from rows of other types that bear the same name. A new
// table that stores the supplier's name needs a step here, or its rows keep the old name.
const QList<PassoRenomeFornecedor>& PassosRenomeFornecedor() {
  static const QList<PassoRenomeFornecedor> p{
      {QStringLiteral("Alterando Fornecedor em Estoque. Aguarde um Instante !!!"),
       QStringLiteral("update estoque set Fornecedor=:novo where Fornecedor=:antigo")},
      {QStringLiteral("Alterando Fornecedor em Movimento de Estoque. Aguarde um Instante !!!"),
       QStringLiteral("update venda set Cliente=:novo where Cliente=:antigo and (Tipo=2 or Tipo=9 or Tipo=4 or Tipo=8)")},
      {QStringLiteral("Alterando Fornecedor em Histórico de Movimento de Estoque. Aguarde um Instante !!!"),
       QStringLiteral(
           "update movihst set Cliente=:novo where Cliente=:antigo and (Tipo=2 or Tipo=9 or Tipo=4 or Tipo=8)")},
      {QStringLiteral("Alterando Fornecedor no Financeiro. Aguarde um Instante !!!"),
       QStringLiteral("update hstconta set Cliente=:novo where Cliente=:antigo and (Tipo=1 or Tipo=3)")},
      {QStringLiteral("Alterando Fornecedor no Financeiro. Aguarde um Instante !!!"),
       QStringLiteral("update recpag set Cliente=:novo where Cliente=:antigo and (Tipo=1 or Tipo=3)")},
      {QStringLiteral("Alterando Tabela de Cotação. Aguarde um Instante !!!"),
       QStringLiteral("update cotacao set Fornecedor=:novo where Fornecedor=:antigo")},
  };
  return p;
}

// Saves the row in one posting: company, activity, the row itself, uniqueness, then the cascade. A
// failure inside it is not thrown to the caller but returned in Erro with Gravado unset. F must
// hold the row with its OldValue values intact, since they tell what the user changed.
ResultadoGravacaoFornecedor GravaFornecedor(const QString& Apelido, TZQuery* F, bool Inserindo,
                                            const std::function<void(const QString&)>& Aviso) {
  ResultadoGravacaoFornecedor r;
  TZConnection* rede = F->Connection();
  const QString fantasia = campoFornec(F, "fantasia");
  try {
    ExecutaLancamento(
        [&] {
          // Set inside the body, not only at the declaration, so that running the body again would
          // not inherit the mark of an earlier attempt.
          r.Renomeado = false;
          // The company a new supplier gets, or an edit moves him to, first (a
          // rename takes the company's row before its suppliers): renamed or
          // deleted at another workstation since the checks, he would stand
          // under a name no company bears.
          if (Inserindo || F->FieldByName(QStringLiteral("empresa"))->OldValue().toString() != campoFornec(F, "empresa"))
            ExigeEmpresaDoGrupoNoLancamento(rede, campoFornec(F, "empresa"));
          // The activity the checks found, read again under a shared lock before
          // the row is written: one another workstation deleted or renamed since
          // refuses the save, and one it is deleting or renaming waits for it.
          // An edit that left it as read writes nothing of it.
          const QString atividade = campoFornec(F, "atividade");
          const bool mudou =
              Inserindo || F->FieldByName(QStringLiteral("atividade"))->OldValue().toString() != atividade;
          if (mudou && !atividade.isEmpty() &&
              PrimeiroValorSql(rede, QStringLiteral("select recno from atividad where atividade=:a limit 0,1 lock in share mode"),
                               {{QStringLiteral("a"), atividade}})
                  .isEmpty())
            throw EDatabaseError(QStringLiteral("a atividade [") + atividade +
                                 QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!"));
          // The trade name names the supplier in every other table: checked
          // again here, against what other workstations stored since the checks.
          const auto unica = [&] {
            // Passing r.Recno keeps the row from being taken for its own duplicate. That is why
            // unica is called only after the row is written: a new supplier has no number before
            // InsereRegistroSql returns it.
            ExigeValorUnicoNoLancamento(rede, QStringLiteral("fornec"), QStringLiteral("fantasia"), fantasia, r.Recno,
                                        QStringLiteral("fornecedor [") + fantasia + QStringLiteral("] já cadastrado !!!"));
            // The CPF, refused repeated as it is typed, likewise when new or
            // changed: one left alone, even shared already, is not refused.
            if (!Inserindo && SoNumeros(F->FieldByName(QStringLiteral("cpf"))->OldValue().toString()) ==
                                  SoNumeros(campoFornec(F, "cpf")))
              return;
            const QStringList outro =
                cpfDeOutroFornecedor(F, pais.isEmpty() ? QStringLiteral("BRASIL") : pais, rede, r.Recno, true);
            if (!outro.isEmpty()) throw EDatabaseError(cpfRepetidoFornecedor(outro));
          };
          if (Inserindo) {
            // A new supplier has no old name that other tables could hold, so after the uniqueness
            // test the posting ends without a cascade.
            r.Recno = InsereRegistroSql(F, QStringLiteral("fornec"), QStringLiteral("id_fornecedor"), rede);
            unica();
            return;
          }
          r.Recno = campoFornec(F, "recno").toLongLong();
          // A name the user changed follows from the one stored now, read under
          // the row's lock (another workstation may have renamed the supplier
          // since the edit began); one he left alone carries nothing, even when
          // another workstation renamed it meanwhile.
          const QString antigo = ChaveGravadaParaCascata(
              rede, QStringLiteral("fornec"), QStringLiteral("fantasia"), QStringLiteral("recno"), r.Recno,
              F->FieldByName(QStringLiteral("fantasia"))->OldValue().toString(), fantasia);
          // This must come after the old name was read, because once the row is written the table
          // no longer holds it. Exige turns a failed update into an error, so the cascade never
          // runs for a row that was not stored.
          RegistraAlteracao(Apelido, F, QStringLiteral("fornec"), QString::number(r.Recno), rede).Exige();
          unica();
          // A blank old name would match every row without a supplier and give them all this one,
          // so it carries nothing. Neither do two names that MaiusculoSemAspas makes equal.
          if (antigo.trimmed().isEmpty() || MaiusculoSemAspas(antigo) == MaiusculoSemAspas(fantasia)) return;
          for (const PassoRenomeFornecedor& p : PassosRenomeFornecedor()) {
            if (Aviso) Aviso(p.Aviso);
            ExecutaSqlLancamento(p.Sql, {{QStringLiteral("novo"), fantasia}, {QStringLiteral("antigo"), antigo}},
                                 rede);
          }
          // Set only after the last step, so it means the whole cascade ran, not that a rename was
          // begun.
          r.Renomeado = true;
        },
        rede);
  } catch (const std::exception& e) {
    if (Aviso) Aviso(QString());
    // Clears what the failed posting left, the row number included, so the caller cannot use the
    // number of a row that was not kept. Aviso gets an empty text here as on success, which takes
    // the last wait message off the screen.
    r = {};
    r.Erro = QString::fromUtf8(e.what());
    return r;
  }
  if (Aviso) Aviso(QString());
  r.Gravado = true;
  return r;
}

// ---------------------------------------------------------------------------

AvisoRegistro ChecaContatoFornecedor(const SessaoPrograma& Sessao, TDataSet* C) {
  if (!campoFornec(C, "contato").trimmed().isEmpty()) return {};
  return avisoFornec(Sessao.Apelido() + QStringLiteral(" , defina o nome do contato desse registro."),
                     QStringLiteral("grade:contato"));
}

// The first problem found is the only one reported, in the order author, date, score, description,
// and each names its grid column.
AvisoRegistro ChecaAvaliacaoFornecedor(const SessaoPrograma& Sessao, TDataSet* A) {
  if (campoFornec(A, "ocorrenciaquem").trimmed().isEmpty())
    return avisoFornec(Sessao.Apelido() + QStringLiteral(" , defina o nome do responsável desse registro."),
                       QStringLiteral("grade:ocorrenciaquem"));
  // The date is tested through the field's null state and not through its text; a dataset without
  // the column is refused like one with a blank date.
  TField* quando = A->FindField(QStringLiteral("ocorrenciaquando"));
  if (!quando || quando->IsNull())
    return avisoFornec(Sessao.Apelido() + QStringLiteral(" , a data da ocorrência não pode ficar em branco."),
                       QStringLiteral("grade:ocorrenciaquando"));
  // A score that is blank or cannot be read as a whole number converts to 0 and is refused with
  // the zeros and the negatives.
  if (campoFornec(A, "pontuacao").toLongLong() <= 0)
    return avisoFornec(Sessao.Apelido() + QStringLiteral(" , a pontuação não pode ser menor ou igual a zero."),
                       QStringLiteral("grade:pontuacao"));
  if (campoFornec(A, "descricao").trimmed().isEmpty())
    return avisoFornec(Sessao.Apelido() + QStringLiteral(" , descrição da avaliação não pode ficar em branco."),
                       QStringLiteral("grade:descricao"));
  return {};
}

// registro links a detail row to the supplier's id_fornecedor, not to its recno.
// GravaDetalheIncluidoFornecedor compares it with that column, so passing the recno would make the
// save find no supplier.
void PreencheNovoContatoFornecedor(TDataSet* C, qint64 IdFornecedor) { poeFornec(C, "registro", IdFornecedor); }

void PreencheNovaAvaliacaoFornecedor(TDataSet* A, qint64 IdFornecedor, const QString& Usuario, TZConnection* Rede) {
  poeFornec(A, "registro", IdFornecedor);
  if (TField* f = A->FindField(QStringLiteral("registradoquando"))) f->SetAsDateTime(AgoraServidor(Rede).DataHora);
  poeFornec(A, "registroquem", Usuario);
}

// Posts a new contact or evaluation only while its supplier still exists. The shared lock holds
// the supplier's row until the posting ends, so nobody can delete it between the test and the
// Post. On false nothing was posted and Detalhe still holds the unsaved row, which the caller must
// deal with. registro must be filled beforehand.
bool GravaDetalheIncluidoFornecedor(TZConnection* Rede, qint64 RecnoFornecedor, TDataSet* Detalhe) {
  bool achado = false;
  ExecutaLancamento(
      [&] {
        // By the row and its own number: a row of that number given to another
        // supplier after a delete is not this one.
        achado = !LinhaSql(Rede,
                           QStringLiteral("select recno from fornec where recno=:r and id_fornecedor=:id lock in share mode"),
                           {{QStringLiteral("r"), RecnoFornecedor},
                            {QStringLiteral("id"), Detalhe->FieldByName(QStringLiteral("registro"))->AsLargeInt()}})
                      .isEmpty();
        if (achado) Detalhe->Post();
      },
      Rede);
  return achado;
}

// ---------------------------------------------------------------------------

QString MotivoRecusaExclusaoFornecedor(const QString& Nome, const QString& Fantasia, TZConnection* Rede) {
  // Other tables refer to the supplier by text, so each guard looks for the company name as well
  // as the trade name. Tipo narrows the search where customers share the column; locate serves as
  // a membership test, true for a tipo such as '2' or 'F' that occurs in the string. The shared
  // locks are of use only inside the transaction that deletes.
  const struct {
    const char* sql;
    const char* motivo;
  } guardas[] = {
      {"select 1 from recpag where (cliente=:n or cliente=:f) and (Tipo=1 or Tipo=3) limit 0,1 lock in share mode",
       "Este Registro está sendo Utilizado em Contas Pagar / Pagas ?"},
      {"select 1 from estoque where (Fornecedor=:n or Fornecedor=:f) limit 0,1 lock in share mode",
       "Este Registro está sendo utilizado no cadastro de Estoque, não é possivel excluir !!!"},
      {"select 1 from venda where (Cliente=:n or Cliente=:f) and locate(tipo,'2FU84S9')>0 limit 0,1 lock in share mode",
       "Este Registro está sendo Utilizado em Movimento de Estoque ?"},
  };
  // The first guard that finds a row gives the reason and the rest are not run. The SQL is read as
  // Latin-1 and the reason as UTF-8, so accented letters belong only in the reasons.
  for (const auto& g : guardas)
    if (!LinhaSql(Rede, QString::fromLatin1(g.sql), {{QStringLiteral("n"), Nome}, {QStringLiteral("f"), Fantasia}})
             .isEmpty())
      return QString::fromUtf8(g.motivo);
  return QString();
}

// The guards use the names of the stored row that ExcluiRegistroConferido hands over, not those on
// the screen, which may be edited but unsaved or renamed elsewhere. A non-empty reason is the
// refusal.
ExclusaoRegistro ExcluiFornecedor(qint64 Recno, TZConnection* Rede) {
  return ExcluiRegistroConferido(Rede, QStringLiteral("fornec"), Recno, [Rede](TZQuery& Gravado) {
    return MotivoRecusaExclusaoFornecedor(Gravado.FieldByName(QStringLiteral("nome"))->AsString(),
                                          Gravado.FieldByName(QStringLiteral("fantasia"))->AsString(), Rede);
  });
}

// ---------------------------------------------------------------------------

CondicaoFornecedor MontaCondicaoFornecedor(const FiltroFornecedor& x) {
  CondicaoFornecedor c;
  QStringList partes;
  // texto is a reference on purpose: the loop recognises the CNPJ by comparing addresses with
  // x.Cgc. Were it a copy, that test would never hold and the CNPJ would be searched as plain
  // text.
  const struct {
    const QString& texto;
    const char* coluna;
    const char* descricao;
  } campos[] = {{x.Nome, "Fantasia", "Nome"},        {x.TipoCliente, "TipoCli", "Tipo Cliente"},
                {x.Empresa, "Empresa", "Empresa"},   {x.Cgc, "CGC", "CGC"},
                {x.Bairro, "Bairro", "Bairro"},      {x.Atividade, "Atividade", "Atividade"},
                {x.Cidade, "Cidade", "Cidade"},      {x.Uf, "UF", "UF"}};
  for (const auto& f : campos) {
    // Each filled box adds a prefix search, so "SAN" in Cidade becomes Cidade like 'SAN%'. A CNPJ
    // typed as "12.345" is searched as 12345 at the start of the stored digits. Blank boxes add
    // neither a condition nor a description.
    if (f.texto.isEmpty()) continue;
    // The CNPJ by its digits, whatever literals the row keeps (a text with no
    // digit stays a text).
    if (&f.texto == &x.Cgc && !SoNumeros(f.texto).isEmpty())
      partes << DigitosDoDocumentoSql(QStringLiteral("CGC")) + QStringLiteral(" like '") + SoNumeros(f.texto) +
                    QStringLiteral("%'");
    else
      partes << QString::fromLatin1(f.coluna) + QStringLiteral(" like '") + EscapaSql(f.texto) + QStringLiteral("%'");
    c.Descricao += u'(' + QString::fromUtf8(f.descricao) + u'=' + f.texto + u')';
  }
  // Day and month of the foundation, each compared on its own. A box left blank
  // asks nothing; one typed is read as shown (" 5/03" is the 5th) or refuses the
  // filter, never misread ("5 /03") nor its month taken for 0 ("15/  ").
  const auto diaMes = [&](const QString& Texto, const char* op, const char* rotulo) {
    if (DataNaoDigitada(Texto)) return;
    const QString t = DiaMesDigitado(Texto);
    if (t.isEmpty()) {
      // Only the first refusal is kept, so with both limits unreadable the user is told of the
      // initial one.
      if (c.Recusa.isEmpty())
        c.Recusa = QStringLiteral(", o dia/mês ") +
                   (QLatin1String(op) == QLatin1String(">=") ? QStringLiteral("inicial") : QStringLiteral("final")) +
                   QStringLiteral(" da fundação informado não é válido, verifique!");
      return;
    }
    // DiaMesDigitado gives the day in the first two places and the month after the slash: "15/03"
    // as the initial limit yields month(fundacao)>=3 and day(fundacao)>=15.
    const qint64 dia = TextoParaInteiro(t.left(2));
    const qint64 mes = TextoParaInteiro(t.mid(3, 2));
    partes << QStringLiteral("month(fundacao)") + QString::fromLatin1(op) + QString::number(mes) +
                  QStringLiteral(" and day(fundacao)") + QString::fromLatin1(op) + QString::number(dia);
    c.Descricao += QStringLiteral("(fundação") + QString::fromLatin1(rotulo) + t + u')';
  };
  diaMes(x.InicioFundacao, ">=", ">=");
  diaMes(x.FimFundacao, "<=", "<=");
  // The condition and description are dropped with a refusal, and an empty condition also means no
  // filter at all. The caller must therefore look at Recusa first, or a mistyped date would list
  // every supplier.
  if (!c.Recusa.isEmpty()) return {QString(), QString(), c.Recusa};
  if (!partes.isEmpty()) c.Condicao = QStringLiteral("where ") + partes.join(QStringLiteral(" and "));
  return c;
}

// Condicao is expected as MontaCondicaoFornecedor builds it, with its "where" included, or empty.
// CampoOrdem goes in as given and cannot be empty, since the "order by" is written in any case.
QString SqlListaFornecedor(const QString& Condicao, const QString& CampoOrdem, bool Limite500) {
  QString s = QStringLiteral("select * from fornec ");
  if (!Condicao.isEmpty()) s += Condicao + u' ';
  s += QStringLiteral("order by ") + CampoOrdem;
  if (Limite500) s += QStringLiteral(" limit 0,500");
  return s;
}

QString TituloListaFornecedor(qint64 Linhas) { return QString::number(Linhas) + QStringLiteral(" Fornecedore(s)"); }

QStringList TiposListagemFornecedor(TZConnection* Rede) {
  // The built-in listing is always first and does not depend on the table, so the list has an
  // entry even when the query cannot be opened or finds no template.
  QStringList l{QStringLiteral("Listagem Analítica")};
  TZQuery q(Rede);
  if (AbreConsulta(&q, Rede,
                   QStringLiteral("select tituloformulario from impressaotipo where modulo='Cadastro Fornecedor' and "
                                  "ativo='S' order by tituloformulario")))
    for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
  return l;
}

QString ModeloListagemFornecedor(const QString& Titulo, TZConnection* Rede) {
  // Only the register's own active templates: a title another module also uses
  // does not run that module's template.
  TZQuery q(Rede);
  // When a title is repeated within the register, the template with the lowest recno is used.
  // Empty text means there is no template for the title, which is also the answer for the built-in
  // listing unless the table has a row of that name.
  q.SQL.SetText(QStringLiteral("select nomeformulario from impressaotipo where tituloformulario=:t and "
                               "modulo='Cadastro Fornecedor' and ativo='S' order by recno limit 1"));
  q.ParamByName(QStringLiteral("t"))->SetAsString(Titulo);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
}

std::optional<ConsultaF3Cliente> ConsultaF3DaColunaFornecedor(const QString& Coluna) {
  // The company is the only supplier column with a lookup. The empty table name stands for the
  // workstation's visible companies, and the empty edit table and right mean the lookup offers no
  // table to edit.
  if (Coluna.compare(QStringLiteral("empresa"), Qt::CaseInsensitive) != 0) return std::nullopt;
  return ConsultaF3Cliente{{}, QStringLiteral("tmp"), QStringLiteral("Descricao"), QStringLiteral("empresa"), {}, {},
                           QStringLiteral("Empresas do Grupo"), 250};
}

// The description already has parentheses around each filter, so they double: "(UF=SP)" with 12
// rows gives "((UF=SP)) (Total de Fornecedores 12)".
QString TituloTerciarioFornecedor(const QString& Descricao, qint64 Linhas) {
  return u'(' + (Descricao.isEmpty() ? QStringLiteral("Todo o Arquivo") : Descricao) +
         QStringLiteral(") (Total de Fornecedores ") + QString::number(Linhas) + u')';
}

// Captions and columns do not always match by name: "Qualidade:" prints TipoCli and "Fornec.
// Desde:" prints ClienteDesde. Rewording a caption is harmless, while the column name must stay as
// the table has it.
const QList<CampoCartao>& CartaoFornecedor() {
  static const QList<CampoCartao> c{
      {QStringLiteral("Nome"), 5, 8, QStringLiteral("nome"), 38, 323, 2},
      {QStringLiteral("Contato:"), 369, 40, QStringLiteral("Contato"), 413, 169, 2},
      {QStringLiteral("FAX:"), 587, 24, QStringLiteral("Fax"), 618, 115, 2},
      {QStringLiteral("Endereço:"), 5, 50, QStringLiteral("Endereco"), 58, 311, 18},
      {QStringLiteral("Bairro:"), 369, 32, QStringLiteral("Bairro"), 403, 177, 18},
      {QStringLiteral("CEP:"), 587, 21, QStringLiteral("Cep"), 616, 115, 18},
      {QStringLiteral("Cidade:"), 5, 35, QStringLiteral("Cidade"), 47, 111, 33},
      {QStringLiteral("Estado:"), 161, 35, QStringLiteral("Estado"), 200, 166, 33},
      {QStringLiteral("CNPJ:"), 369, 35, QStringLiteral("Cgc"), 410, 124, 33},
      {QStringLiteral("Insc.Est:"), 587, 40, QStringLiteral("InscricaoEstadual"), 630, 101, 33},
      {QStringLiteral("Fone Comercial:"), 5, 80, QStringLiteral("FoneComercial"), 85, 163, 49},
      {QStringLiteral("Fornec. Desde:"), 243, 62, QStringLiteral("ClienteDesde"), 308, 55, 49},
      {QStringLiteral("Email:"), 369, 27, QStringLiteral("Email"), 400, 179, 49},
      {QStringLiteral("Qualidade:"), 587, 44, QStringLiteral("TipoCli"), 638, 96, 49},
      {QStringLiteral("Fone Residêncial:"), 5, 90, QStringLiteral("FoneResidencial"), 97, 181, 65},
      {QStringLiteral("Historico:"), 267, 45, QStringLiteral("Historico"), 313, 275, 65},
      {QStringLiteral("D.Bancários:"), 587, 70, QStringLiteral("dadosbancarios"), 655, 120, 65},
  };
  return c;
}

// Lines are parted by a carriage return alone, with no line feed. A blank field still leaves its
// line, so the lines below it keep their place on the label.
QString EtiquetaFornecedor(TDataSet* F) {
  const QChar cr(13);
  return campoFornec(F, "nome") + cr + campoFornec(F, "endereco") + cr + campoFornec(F, "bairro") + cr +
         campoFornec(F, "cidade") + QStringLiteral(" - ") + campoFornec(F, "uf") + cr + QStringLiteral("Cep:") +
         campoFornec(F, "cep");
}

// Each rule overwrites the one before, so their order is the priority. Row 4, inactive, in a
// read-only column, is tinted, then red, and ends silver with black text; selected with the focus
// it would be yellow. The tint changes only the background and keeps the font of Padrao.
CoresCelulaCliente CoresDaCelulaFornecedor(const CelulaCliente& C, CoresCelulaCliente Padrao) {
  CoresCelulaCliente r = Padrao;
  if (C.Recno % 2 == 0) r.Fundo = kCorLinhaParCliente;
  if (C.Inativo) r = {clRed, clWhite};
  if (C.SoLeitura) r = {clSilver, clBlack};
  if (C.SelecionadaComFoco) r = {clYellow, clBlack};
  return r;
}

// The right is the table's name followed by "ver" in every row but the activity's, which has a
// name of its own, so it cannot be worked out from the table.
const QList<RotuloTabelaFornecedor>& RotulosTabelaFornecedor() {
  static const QList<RotuloTabelaFornecedor> l{
      {"LbCidade", "click aqui para editar a tabela de cidade'", "cidade", "cidadever", "DbCidade"},
      {"LbLogradouro", "", "logradouro", "logradourover", "DbLogradouro"},
      {"LbFornecBairro", "Click aqui para Editar a Tabela de Bairro", "bairro", "bairrover", "DbBairro"},
      {"LbCep", "Click aqui para Editar a Tabela de CEP", "cep", "cepver", "DbCep"},
      {"LbPais", "Click aqui para Editar a Tabela de País", "pais", "paisver", "DbFornecPais"},
      // The activity table's refusal focuses the activity edit.
      {"LbFornecAtividade", "Click aqui para editar a tabela de atividades", "atividad", "clienteveratividadetipocli",
       "FornecDbAtividade"},
      {"LbEstado", "", "estado", "estadover", "DbgFornecedor"},
  };
  return l;
}

// The number is the list's height in edit heights and a final true sets SoLista. State and country
// take only listed values because other rules need their exact text: UfDoEstado looks the state up
// by its description and the document checks compare the country with "BRASIL". A typed activity
// may stay here, but ChecaFornecedorAntesGravar refuses it if atividad lacks it. The focus runs
// from country to city to state, and from street type to district to number.
const std::vector<ListaCampoCliente>& ListasCampoFornecedor() {
  static const std::vector<ListaCampoCliente> l{
      {QStringLiteral("DbBairro"), QStringLiteral("bairro"), QStringLiteral("bairro"), QStringLiteral("rede"), {},
       QStringLiteral("DbNumero"), 7},
      {QStringLiteral("DbLogradouro"), QStringLiteral("logradouro"), QStringLiteral("logradouro"), QStringLiteral("rede"),
       {}, QStringLiteral("DbBairro"), 7},
      {QStringLiteral("FornecDbAtividade"), QStringLiteral("atividad"), QStringLiteral("Atividade"),
       QStringLiteral("rede"), {}, QStringLiteral("FornecDbFoneResidencial"), 9},
      {QStringLiteral("DbEstado"), QStringLiteral("estado"), QStringLiteral("descricao"), QStringLiteral("rede"), {},
       QStringLiteral("DbEstadoApoio"), 5, true},
      {QStringLiteral("DbCidade"), QStringLiteral("cidade"), QStringLiteral("cidade"), QStringLiteral("rede"), {},
       QStringLiteral("DbEstado"), 5},
      {QStringLiteral("DbFornecPais"), QStringLiteral("pais"), QStringLiteral("pais"), QStringLiteral("rede"), {},
       QStringLiteral("DbCidade"), 5, true},
  };
  return l;
}
