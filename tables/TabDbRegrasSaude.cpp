// Before-post rules of the dental clinic and time clock (specialities, occurrence
// types, health plans and their discounts), the pet shop (pathologies, housing,
// situations, laboratories, medicines, vaccines) and the union module.
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "tables/TabDbRegrasPostagem.h"

using namespace Qt::StringLiterals;

namespace {

// The message type given to recusa in place of its default "OK".
const QString kErroSaude = QStringLiteral("ERRO");

// espdente and pontooco: a description, without apostrophes, unique.
void descricaoUnicaSaude(PostagemTabela& P, const QString& Apostrofo) {
  // Blanks are removed only for the emptiness test; the duplicate check and the stored text use
  // the description as typed. P.Nome doubles as the table to search, so this suits only rows whose
  // name is also their table's.
  const QString v = P.valor(QStringLiteral("descricao"));
  if (TiraEspacos(v).isEmpty())
    P.recusa(QStringLiteral(" descrição não pode ficar em branco !!!"), "descricao", kErroSaude);
  if (v.contains(u'\'')) P.recusa(Apostrofo, "descricao");
  // The empty field name leaves the grid's selected column alone.
  if (P.duplicado(P.Nome, QStringLiteral("descricao"), v))
    P.recusa(QStringLiteral(" já existe esta descrição !!!"), {});
}

// The plan must exist in convenio and appear only once in convenious, so each health plan has at
// most one row here. An edit that leaves the plan alone passes both checks: duplicado leaves out
// the row itself, and referenciado finds the plan without recording it, as no changed column holds
// it.
void convenious(PostagemTabela& P) {
  const QString plano = P.valor(QStringLiteral("PlanoSaude"));
  if (plano.contains(u'\'')) P.recusa(QStringLiteral(" não é permitido Apóstrofo !!!"), "PlanoSaude");
  if (plano.isEmpty()) P.recusa(QStringLiteral(" plano de sáude não pode ficar em branco !!!"), {});
  if (!P.referenciado(QStringLiteral("convenio"), QStringLiteral("PlanoSaude"), plano))
    P.recusa(QStringLiteral(", nome de convênio não existe !!!"), "PlanoSaude");
  if (P.duplicado(QStringLiteral("convenious"), QStringLiteral("PlanoSaude"), plano))
    P.recusa(QStringLiteral(" já existe um plano de saúde com esse nome !!!"), {});
}

void petpatologia(PostagemTabela& P) {
  // Only codigo has to be unique; two pathologies may share a description.
  const QString codigo = P.valor(QStringLiteral("codigo")), descricao = P.valor(QStringLiteral("descricao"));
  if (TiraEspacos(codigo).isEmpty())
    P.recusa(QStringLiteral(" código não pode ficar em branco !!!"), "codigo", kErroSaude);
  if (TiraEspacos(descricao).isEmpty())
    P.recusa(QStringLiteral(" descrição não pode ficar em branco !!!"), "descricao", kErroSaude);
  if (descricao.contains(u'\'')) P.recusa(QStringLiteral(" não é permitido Apóstrofo !!!"), "descricao");
  if (P.duplicado(QStringLiteral("petpatologia"), QStringLiteral("codigo"), codigo))
    P.recusa(QStringLiteral(" já existe este codigo !!!"), {});
}

void petlaboratorio(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("Descricao"));
  // Checked as it is stored, in first capitals without blanks around or
  // apostrophes: a name of only those is blank.
  const QString gravada = PrimeiraMaiuscula(v);
  if (gravada.isEmpty()) P.recusa(QStringLiteral(", nome do laboratório não pode ficar em branco !!!"), "Descricao");
  // Numbered before the name is checked. When the name is then refused, the number stays in the
  // field, and the next attempt takes it as the proposed value and keeps it if still free.
  P.proximoNumeroLivre(QStringLiteral("petlaboratorio"), QStringLiteral("id_laboratorio"),
                       QStringLiteral("Id_Laboratorio"));
  // Compares the name in its stored form, so one typed in other capitals still meets the existing
  // row. The final true leaves out this row and records the free name for the write.
  if (P.achado(QStringLiteral("petlaboratorio"), QStringLiteral("descricao"), gravada, true))
    P.recusa(QStringLiteral(", já existe essa nome cadastrado, impossível duplicar, Verifique !!!"), "Descricao");
  // Written only after the checks pass, so a refused name stays in the grid as the user typed it.
  P.poe(QStringLiteral("Descricao"), gravada);
}

void petVacina(PostagemTabela& P) {
  const QString tipo = P.valor(QStringLiteral("tipo"));
  if (tipo.isEmpty()) P.recusa(QStringLiteral(", defina o tipo da vacina !!!"), "tipo");
  // "adulto" becomes "Adulto" here, so the exact comparison below accepts it however it was typed.
  // The field is filled before that comparison, and a refused type therefore stays in its
  // capitalised form.
  const QString capitais = PrimeiraMaiuscula(tipo);
  P.poe(QStringLiteral("tipo"), capitais);
  if (capitais != u"Adulto" && capitais != u"Filhote")
    P.recusa(QStringLiteral(", o tipo da vacina só pode ser (Filhote ou Adulto) !!!"), "tipo");
  // The value tested is id_estoque, but the column selected for the user is codigo.
  if (P.valor(QStringLiteral("id_estoque")).isEmpty())
    P.recusa(QStringLiteral(", defina o código da vacina !!!"), "codigo");
  if (P.valor(QStringLiteral("dose")).isEmpty())
    P.recusa(QStringLiteral(", defina a quantidade de doses o mínimo deve ser 1 !!!"), "dose");
}

// Fields that may not be blank, in order: the field and the message.
void obrigatorios(PostagemTabela& P, std::initializer_list<std::pair<const char*, const char*>> Campos) {
  // The first blank field ends the post, so the list order is the order in which the user meets
  // the messages. Texts begin with a comma because recusa puts the nickname in front. They are
  // read as UTF-8 for their accents, while the field names are plain Latin letters.
  for (const auto& [campo, texto] : Campos)
    if (P.valor(QString::fromLatin1(campo)).isEmpty()) P.recusa(QString::fromUtf8(texto), QString::fromLatin1(campo));
}

void sindicatoHomologacao(PostagemTabela& P) {
  const QString trabalhador = P.valor(QStringLiteral("trabalhador"));
  // Without a worker there is nothing to copy, and funcao keeps what it has.
  if (trabalhador.isEmpty()) return;
  // Called for what it leaves behind: the worker's funcao goes to ResultadoLocaliza, which the
  // next line reads. No other lookup may come between the two. Nothing is recorded in Referencias,
  // so the worker is not read again in the write.
  P.existe(QStringLiteral("trabalhador"), QStringLiteral("nome"), trabalhador, QStringLiteral("funcao"));
  P.poe(QStringLiteral("funcao"), ResultadoLocaliza[1]);
}

}  // namespace

// Names are compared with their exact capitals, so "PetVacina" and "petsituacao" must arrive
// spelled as here. A name is the dataset's for some rows, which is why the calls below give the
// table separately in lower case.
bool RegrasSaude(PostagemTabela& P) {
  const QString& n = P.Nome;
  // Detail rows are settled first and never reach the main names below, so a detail that shares a
  // name with a main table does not get its rules.
  if (P.Detalhe) {
    if (n != u"SindicatoDstPrg") return false;
    // A programme stored under a DSST another workstation deleted since the
    // list was read would belong to no DSST and never be followed.
    if (!P.principalGravada(QStringLiteral("sindicatodsst"), QStringLiteral("recno"), P.valor(QStringLiteral("dsst"))))
      P.recusaEm(FocoRecusa::GradeDetalhe,
                 QStringLiteral(", o acompanhamento de DSST não existe mais (foi excluído em outra estação): nada foi "
                                "gravado !!!"),
                 QString());
    // The main row was found, or is not stored yet, and no other family needs to look at this
    // detail.
    return true;
  }
  if (n == u"espdente") descricaoUnicaSaude(P, QStringLiteral(" não é permitido apóstrofo !!!"));
  else if (n == u"pontooco") descricaoUnicaSaude(P, QStringLiteral(" não é permitido Apóstrofo !!!"));
  else if (n == u"convenious") convenious(P);
  else if (n == u"DescConvenio") {
    // The number is set before the description is checked, so it is already in the field if the
    // description is refused.
    P.proximoNumeroLivre(QStringLiteral("descconvenio"), QStringLiteral("id_convenio"));
    obrigatorios(P, {{"descricao", ", descrição não pode ficar em branco !!!"}});
  } else if (n == u"petpatologia") petpatologia(P);
  else if (n == u"pethabitacao") {
    // Checked before numbering, so a row refused for its blank description draws no code from the
    // counter.
    obrigatorios(P, {{"Descricao", ", descrição da habitação não pode ficar em branco !!!"}});
    P.proximoNumeroLivre(QStringLiteral("pethabitacao"), QStringLiteral("id_habitacao"));
  } else if (n == u"petsituacao")
    obrigatorios(P, {{"Descricao", ", descrição da situação não pode ficar em branco !!!"}});
  else if (n == u"petlaboratorio") petlaboratorio(P);
  else if (n == u"PetMedicamento") {
    obrigatorios(P, {{"nomecomercial", ", nome comercial do medicamento não pode ficar em branco !!!"},
                     {"uso", ", uso do medicamento não pode ficar em branco !!!"}});
    P.proximoNumeroLivre(QStringLiteral("petmedicamento"), QStringLiteral("id_medicamento"));
  } else if (n == u"PetVacina") petVacina(P);
  else if (n == u"SindicatoComunicacao")
    obrigatorios(P, {{"data", ", data não pode ficar em branco !!!"},
                     {"numero", ", número não pode ficar em branco !!!"},
                     {"assunto", ", assunto não pode ficar em branco !!!"}});
  else if (n == u"Trabalhador") {
    obrigatorios(P, {{"nome", ", nome não pode ficar em branco !!!"}});
    // The worker's company is sought among the clients by trade name, while sede is sought in the
    // register of the group's own companies. Both are required, and both are read again in the
    // write when the user set them.
    P.referencia(u"companhia"_s, u"cliente"_s, u"fantasia"_s, u", empresa não pode ficar em branco !!!"_s,
                 u", empresa não cadastrada !!!"_s);
    P.referencia(u"sede"_s, u"empresa"_s, u"descricao"_s, u", sede não pode ficar em branco !!!"_s,
                 u", empresa não cadastrada !!!"_s);
  } else if (n == u"SindicatoLicitacao")
    P.referencia(u"empresa"_s, u"cliente"_s, u"fantasia"_s, u", empresa não pode ficar em branco !!!"_s,
                 u", empresa não cadastrada !!!"_s);
  else if (n == u"SindicatoProcesso")
    P.referencia(u"sede"_s, u"empresa"_s, u"descricao"_s, u", sede não pode ficar em branco !!!"_s,
                 u", sede não cadastrada !!!"_s);
  else if (n == u"SindicatoDespesa") {
    // The date is checked first, so a row lacking both shows the message for the date.
    obrigatorios(P, {{"data", ", data não pode ficar em branco !!!"}});
    P.referencia(u"sede"_s, u"empresa"_s, u"descricao"_s, u", sede não pode ficar em branco !!!"_s,
                 u", sede não cadastrada !!!"_s);
  } else if (n == u"SindicatoDocumento") {
    obrigatorios(P, {{"modelo", ", modelo não pode ficar em branco !!!"},
                     {"data", ", data não pode ficar em branco !!!"},
                     {"tipo", ", tipo não pode ficar em branco !!!"}});
    // The empty fourth argument makes these three references optional: a blank one passes, but a
    // filled one must exist. setor and sede are both sought in empresa, and empresa in cliente.
    P.referencia(u"setor"_s, u"empresa"_s, u"descricao"_s, {}, u", setor não encontrado !!!"_s);
    P.referencia(u"empresa"_s, u"cliente"_s, u"fantasia"_s, {}, u", empresa não encontrada !!!"_s);
    P.referencia(u"sede"_s, u"empresa"_s, u"descricao"_s, {}, u", sede não encontrada !!!"_s);
  } else if (n == u"SindicatoHomologacao") sindicatoHomologacao(P);
  else return false;
  // True says only that the name belongs to this family, which stops the chain in
  // RegrasAntesGravar; a refused row never gets this far.
  return true;
}
