/*
 * Checks, stores, deletes and lists the kinds of activity kept in icatividade, and names, unpacks
 * and records their DOC and PDF documents. A check returns a RecusaProcedimento, which carries the
 * message, its title, the column at fault and whether it is a question; an empty one lets the work
 * go on. Saving and deleting repeat their checks inside ExecutaLancamento, where the locking reads
 * hold what was checked until the write ends. Saving an existing kind compares three states of it
 * (as read, as typed, as stored now) and writes only the user's changes. The document columns
 * follow another path: the upload and link functions write them, never the grid's save.
 */
#include "organizer/KvProcedimentoRegras.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVariant>
#include <algorithm>
#include <iterator>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvAbort.h"
#include "platform/KvZip.h"

namespace {

// The first column of the first row. Empty text means no row or a blank value in it, so a query
// that tests whether a row exists has to select a column that is filled.
QString primeiroProcedimento(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& V) {
  const auto l = LinhasOrganizador(Rede, Sql, V);
  return l.isEmpty() ? QString() : l.first().value(0);
}

// Another kind of that name. Inside a posting the read locks the name's rows
// and, through the name's index, the gap where a new one would go, so a kind
// another workstation is storing under it is waited for and counts.
bool outraAtividadeComNome(TZConnection* Rede, const QString& Nome, int Recno) {
  // Recno leaves out the kind being saved, so it does not clash with its own name. A kind not
  // stored yet passes 0, which leaves out no stored row.
  return !primeiroProcedimento(Rede,
                               QStringLiteral("select recno from icatividade where nomeatividade=:nome and "
                                              "recno<>:recno limit 0,1 for update"),
                               {{QStringLiteral("nome"), Nome}, {QStringLiteral("recno"), Recno}})
              .isEmpty();
}

// The kind's sector: blank or no sector row is refused. Travando inside a
// posting: the sector's row is held until it ends, and one another workstation
// is deleting is waited for and read as it stands then.
RecusaProcedimento recusaSetor(TZConnection* Rede, const QString& IdSetor, const QString& Usuario, bool Travando) {
  // The number is parsed before the query is built: text such as "abc" is answered as sector not
  // found without reading the table, while " 12 " is trimmed and looked up as 12.
  const QString atencao = QStringLiteral("Atenção");
  if (IdSetor.trimmed().isEmpty())
    return {Usuario + QStringLiteral(", setor não pode ficar em branco !!!"), atencao, QStringLiteral("id_setor")};
  bool numero = false;
  const int setor = IdSetor.trimmed().toInt(&numero);
  if (!numero || primeiroProcedimento(Rede,
                                      QStringLiteral("select recno from setor where recno=:s") +
                                          (Travando ? QStringLiteral(" lock in share mode") : QString()),
                                      {{QStringLiteral("s"), setor}})
                     .isEmpty())
    return {Usuario + QStringLiteral(", setor não encontrado !!!"), atencao, QStringLiteral("id_setor")};
  return {};
}

// One answer for the check made before a posting and for those repeated inside it, so the user
// reads the same message whichever of them finds the name.
RecusaProcedimento nomeRepetido(const QString& Usuario) {
  return {Usuario + QStringLiteral(", já existe uma atividade com esse nome, verifique !!!"), QStringLiteral("Atenção"),
          QStringLiteral("nomeatividade")};
}

}  // namespace

// The order matters: ChecaTipoAtividade gives the first entry to a kind with a blank type. The
// second entry's text is repeated in FiguraTipoAtividade, so changing it here alone would make
// automatic kinds lose their figure.
QStringList ListaTipoAtividade() {
  return {QStringLiteral("Operação Manual"), QStringLiteral("Automática Calimo")};
}

QStringList ListaPeriodicidade() {
  return {QStringLiteral("Mensal"),  QStringLiteral("Diário"),  QStringLiteral("Sempre"),  QStringLiteral("1 min"),
          QStringLiteral("2 min"),   QStringLiteral("5 min"),   QStringLiteral("10 min"),  QStringLiteral("15 min"),
          QStringLiteral("20 min"),  QStringLiteral("30 min"),  QStringLiteral("40 min"),  QStringLiteral("50 min"),
          QStringLiteral("60 min"),  QStringLiteral("120 min"), QStringLiteral("240 min")};
}

// Finds the typed text in the list, comparing both sides after MaiusculoSemAspas, and returns the
// entry as the list spells it, not as it was typed. No match gives empty text, which AceitaPickup
// takes as a refusal.
QString ValorPickup(const QString& Valor, const QStringList& Lista) {
  const QString digitado = MaiusculoSemAspas(Valor).trimmed();
  for (const QString& e : Lista)
    if (MaiusculoSemAspas(e) == digitado) return e;
  return {};
}

// An empty value is accepted, so a field can be cleared. Only a truly empty one skips the lookup:
// a value made of spaces is searched for in the list like any other text.
bool AceitaPickup(const QString& Valor, const QStringList& Lista) {
  return Valor.isEmpty() || !ValorPickup(Valor, Lista).isEmpty();
}

QString RecusaPickup(const QString& Usuario, const QString& Valor) {
  return Usuario + QStringLiteral(" [") + Valor +
         QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
                        "disponíveis !!!");
}

// The checks a kind passes before it is saved, stopping at the first refusal: name filled, name
// not repeated, sector found. T is changed on the way: a blank type takes the first of
// ListaTipoAtividade, and stays filled even when a later check refuses.
RecusaProcedimento ChecaTipoAtividade(TZConnection* Rede, TipoAtividade& T, const QString& Usuario) {
  const QString atencao = QStringLiteral("Atenção");
  if (T.Tipo.trimmed().isEmpty()) T.Tipo = ListaTipoAtividade().first();
  if (T.Nome.trimmed().isEmpty())
    return {Usuario + QStringLiteral(", o nome da atividade não pode ficar em branco."), atencao,
            QStringLiteral("nomeatividade")};
  if (outraAtividadeComNome(Rede, T.Nome, T.Recno)) return nomeRepetido(Usuario);
  // Read without a lock, because this check can run outside a posting; GravaProcedimento asks
  // again with the lock when it writes.
  return recusaSetor(Rede, T.IdSetor, Usuario, false);
}

// The refusals run from the firm ones to the question, and the order has to stay so:
// ExcluiProcedimento lets a confirmed question pass, so a question returned earlier would hide a
// linked document or a profile still using the kind.
RecusaProcedimento ChecaExclusaoTipoAtividade(TZConnection* Rede, int Recno, const QString& Usuario) {
  const auto linha = LinhasOrganizador(
      Rede,
      QStringLiteral("select nomeatividade,coalesce(linknuvemdoc,''),coalesce(linknuvempdf,'') from icatividade "
                     "where recno=:recno for update"),
      {{QStringLiteral("recno"), Recno}});
  // A kind no longer stored gives no refusal here. ExcluiProcedimento therefore tests that the row
  // exists before calling, or it would report a deletion that removed nothing.
  if (linha.isEmpty()) return {};
  const QString nome = linha.first().value(0);
  if (!linha.first().value(1).trimmed().isEmpty() || !linha.first().value(2).trimmed().isEmpty())
    return {Usuario + QStringLiteral(" não é possível excluir ") + nome +
                QStringLiteral(" pois existe PDF ou DOC associada nas halvani, será necessário remover primeiro os "
                               "arquivos nas halvani !!!"),
            QStringLiteral("Informativo"), QString()};
  // The profile and the service records refer to the kind by its name, not by its recno, so the
  // name read from the locked row is what gets searched.
  const ValoresOrganizador v{{QStringLiteral("nome"), nome}};
  if (!primeiroProcedimento(Rede,
                            QStringLiteral("select nomeatividade from calimoperfil where nomeatividade=:nome "
                                           "limit 0,1 lock in share mode"),
                            v)
           .isEmpty())
    return {Usuario + QStringLiteral(" não é possível excluir ") + nome +
                QStringLiteral(" pois ela esta na relação das atividades do perfil do calimo será necessário excluir "
                               "do perfil  primeiro !!!"),
            QStringLiteral("Atenção"), QString()};
  // Use in a service record does not forbid the deletion: the last value, true, marks the refusal
  // as a question that the user may confirm.
  if (!primeiroProcedimento(Rede,
                            QStringLiteral("select recno from atendcli where resumoproblema=:nome limit 0,1 lock in "
                                           "share mode"),
                            v)
           .isEmpty())
    return {Usuario + QStringLiteral(" você tem certeza que quer excluir ") + nome +
                QStringLiteral(" pois ele é utilizado pra abertuda de atendimento no orvanta ?"),
            QStringLiteral("Responda-me"), QString(), true};
  return {};
}

// The figure's index: 4 for an automatic kind whatever its documents, 2 with both PDF and DOC, 0
// with only the PDF, and 1 with only the DOC or with neither. The type is compared exactly apart
// from spaces at its ends.
int FiguraTipoAtividade(const QString& LinkDoc, const QString& LinkPdf, const QString& Tipo) {
  if (Tipo.trimmed() == QStringLiteral("Automática Calimo")) return 4;
  const bool pdf = !LinkPdf.trimmed().isEmpty();
  const bool doc = !LinkDoc.trimmed().isEmpty();
  if (pdf && doc) return 2;
  return pdf ? 0 : 1;
}

QList<NoProcedimento> ArvoreProcedimentos(TZConnection* Rede) {
  QList<NoProcedimento> r;
  for (const QStringList& l : LinhasOrganizador(
           Rede, QStringLiteral("select recno,setor,nomeatividade,tipoatividade,linknuvemdoc,linknuvempdf from "
                                "icatividade order by setor,nomeatividade"))) {
    NoProcedimento n;
    n.Recno = l.value(0).toInt();
    // Kinds without a sector are gathered under one "Vazio" node instead of a node with no text.
    n.Principal = l.value(1).trimmed().isEmpty() ? QStringLiteral("Vazio") : l.value(1);
    // The recno goes at the end between brackets because the node's text is what RecnoDoNo reads
    // it back from: a name "Lavar" with recno 12 becomes "Lavar [12]". Changing this format means
    // changing that function too.
    n.Secundario = l.value(2) + QStringLiteral(" [") + l.value(0) + u']';
    n.Figura = FiguraTipoAtividade(l.value(4), l.value(5), l.value(3));
    r << n;
  }
  return r;
}

// Takes the number between the last pair of brackets, so brackets in the name itself do no harm:
// "Lavar [A] [12]" gives 12. Text without a pair, such as a sector's node, or with no number
// between them gives 0.
int RecnoDoNo(const QString& Texto) {
  const int a = Texto.lastIndexOf(u'[');
  const int f = Texto.lastIndexOf(u']');
  if (a < 0 || f < a) return 0;
  return Texto.mid(a + 1, f - a - 1).trimmed().toInt();
}

// The name is built from the type and the recno alone, so PDF and 7 give "pdf7.zip".
// GravaEnvioProcedimento stores this same name as the link.
QString ZipProcedimento(const QString& Tipo, int Recno) {
  return Tipo.toLower() + QString::number(Recno) + QStringLiteral(".zip");
}

// The whole member name must match, ignoring case: for PDF and 7 only "pdf7.pdf", for DOC and 7
// "doc7.doc" or "doc7.docx". A name with a folder before it, or with another kind's number, does
// not match.
bool MembroProcedimentoAceito(const QString& Membro, const QString& Tipo, int Recno) {
  const QString base = Tipo.toLower() + QString::number(Recno);
  const QString m = Membro.toLower();
  if (Tipo.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) return m == base + QStringLiteral(".pdf");
  return m == base + QStringLiteral(".doc") || m == base + QStringLiteral(".docx");
}

// The inner join leaves out an assignment whose kind is no longer in icatividade. TemPdf tells
// only that a link is recorded; the file itself is not looked for.
QList<ResponsabilidadeUsuario> ResponsabilidadesDoUsuario(TZConnection* Rede, const QString& IdVendedor) {
  QList<ResponsabilidadeUsuario> r;
  for (const QStringList& l : LinhasOrganizador(
           Rede, QStringLiteral("select i.recno,i.nomeatividade,coalesce(i.descricaoatividade,''),"
                                "coalesce(i.linknuvempdf,'') from vendedoratividade v inner join icatividade i on "
                                "v.id_atividade=i.recno where v.id_vendedor=:id order by i.nomeatividade"),
           {{QStringLiteral("id"), IdVendedor}})) {
    ResponsabilidadeUsuario x;
    x.IdAtividade = l.value(0).toInt();
    x.Nome = l.value(1);
    x.Descricao = l.value(2);
    x.TemPdf = !l.value(3).isEmpty();
    r << x;
  }
  return r;
}

QString ResumoResponsabilidades(const QList<ResponsabilidadeUsuario>& Lista) {
  const int todos = int(Lista.size());
  const int comPdf = int(std::count_if(Lista.begin(), Lista.end(), [](const auto& x) { return x.TemPdf; }));
  // An empty list gives 0 instead of a division by zero. With 3 of 8 having a PDF, 3 / 8 * 100 is
  // 37.5, shown as "37,50 %" in the Brazilian format.
  const double pct = todos ? double(comPdf) / todos * 100 : 0;
  return QStringLiteral(" Qtde =%1 com Procedimento =%2 Concluído = ")
             .arg(todos)
             .arg(comPdf) +
         QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pct, 'f', 2) + QStringLiteral(" %");
}

namespace {
// The order is tied to the list of fields in LeProcedimentos, which fills them by position: a
// column added, removed or moved here needs the same change there. The last two are for display:
// when the join finds no sector or employee, the name kept in the kind itself is shown with "* "
// before it.
const char* const kColunasProcedimento =
    "i.recno,i.nomeatividade,coalesce(i.id_setor,''),coalesce(i.setor,''),coalesce(i.id_responsavel,''),"
    "coalesce(i.responsavel,''),coalesce(i.prazo,''),coalesce(i.visivel,''),coalesce(i.pontuacao,''),"
    "coalesce(i.tipoatividade,''),coalesce(i.periodicidade,''),coalesce(i.ativo,''),coalesce(i.programada,''),"
    "coalesce(i.descricaoatividade,''),coalesce(i.acompanhamento,''),coalesce(i.procedimento,''),"
    "coalesce(i.linknuvemdoc,''),coalesce(i.linknuvempdf,''),coalesce(i.doclog,''),coalesce(i.pdflog,''),"
    "coalesce(s.descricao,concat('* ',coalesce(i.setor,''))),"
    "coalesce(v.apelido,concat('* ',coalesce(i.responsavel,'')))";

// "doc" or "pdf" only reaches a column name.
QString colunaDocumentoProcedimento(const QString& Tipo, const char* Sufixo) {
  // The result is joined into SQL text, where a column name cannot be bound as a value, so a type
  // other than these two throws. "PDF" gives linknuvempdf for "link" and pdflog for any other
  // suffix.
  const QString t = Tipo.toLower();
  if (t != u"doc" && t != u"pdf") throw EKvErro(QStringLiteral("documento desconhecido: ") + Tipo);
  return (QString::fromLatin1(Sufixo) == u"link" ? QStringLiteral("linknuvem") + t : t + QStringLiteral("log"));
}

// Blank text or text that is no plain integer becomes a null value, not 0. toInt takes no
// thousands separator, so "1.000" would become null too; this is why GravaProcedimento converts
// typed numbers before they get here.
QVariant numeroOuNulo(const QString& Texto) {
  bool ok = false;
  const int n = Texto.trimmed().toInt(&ok);
  return ok ? QVariant(n) : QVariant();
}
}  // namespace

// With a recno, reads that kind alone, and the list is empty when it is gone. With 0, reads at
// most fifty kinds in the order of their sector's name. The left joins keep a kind whose sector or
// employee no longer exists.
QList<LinhaProcedimento> LeProcedimentos(TZConnection* Rede, int Recno) {
  QList<LinhaProcedimento> r;
  const QString de = QStringLiteral(
      " from icatividade i left join setor s on s.recno=i.id_setor left join vendedor v on "
      "v.id_vendedor=i.id_responsavel");
  const QString sql = QStringLiteral("select ") + QLatin1String(kColunasProcedimento) + de +
                      (Recno ? QStringLiteral(" where i.recno=:r") : QStringLiteral(" order by i.setor limit 0,50"));
  for (const QStringList& l :
       LinhasOrganizador(Rede, sql, Recno ? ValoresOrganizador{{QStringLiteral("r"), Recno}} : ValoresOrganizador{})) {
    LinhaProcedimento x;
    x.Recno = l.value(0).toInt();
    QString* campos[] = {&x.Nome,         &x.IdSetor,        &x.Setor,     &x.IdResponsavel, &x.Responsavel,
                         &x.Prazo,        &x.Visivel,        &x.Pontuacao, &x.Tipo,          &x.Periodicidade,
                         &x.Ativo,        &x.Programada,     &x.Descricao, &x.Acompanhamento, &x.Procedimento,
                         &x.LinkDoc,      &x.LinkPdf,        &x.DocLog,    &x.PdfLog,        &x.SetorGrade,
                         &x.ResponsavelGrade};
    // Column 0 is the recno, already taken, so field i comes from column i + 1: Nome from 1,
    // ResponsavelGrade from 21.
    for (int i = 0; i < int(std::size(campos)); ++i) *campos[i] = l.value(i + 1);
    r << x;
  }
  return r;
}

namespace {
// The columns a save writes, with their values bound as stored; a kind read
// back by LeProcedimentos gives the same values, so a read and an edit compare
// column by column.
ValoresColunas valoresProcedimento(const LinhaProcedimento& L) {
  // The links and upload histories are left out on purpose of the save: the grid's copy of them
  // may be older than an upload made meanwhile. The three flags keep only their first letter. A
  // column added here must also be read by LeProcedimentos, or every comparison would see it as
  // blank.
  return {{QStringLiteral("nomeatividade"), L.Nome},
          {QStringLiteral("id_setor"), numeroOuNulo(L.IdSetor)},
          {QStringLiteral("setor"), L.Setor},
          {QStringLiteral("id_responsavel"), numeroOuNulo(L.IdResponsavel)},
          {QStringLiteral("responsavel"), L.Responsavel},
          {QStringLiteral("prazo"), numeroOuNulo(L.Prazo)},
          {QStringLiteral("visivel"), L.Visivel.left(1)},
          {QStringLiteral("pontuacao"), numeroOuNulo(L.Pontuacao)},
          {QStringLiteral("tipoatividade"), L.Tipo},
          {QStringLiteral("periodicidade"), L.Periodicidade},
          {QStringLiteral("ativo"), L.Ativo.left(1)},
          {QStringLiteral("programada"), L.Programada.left(1)},
          {QStringLiteral("descricaoatividade"), L.Descricao},
          {QStringLiteral("acompanhamento"), L.Acompanhamento},
          {QStringLiteral("procedimento"), L.Procedimento}};
}
}  // namespace

// Inserts the kind when L has no recno, else updates what differs from Lida, the row as the grid
// read it. A returned refusal means nothing was written; a kind deleted meanwhile throws instead.
// L keeps the numbers as typed, since only a copy is converted.
RecusaProcedimento GravaProcedimento(TZConnection* Rede, LinhaProcedimento& L, const QString& Usuario,
                                     const LinhaProcedimento& Lida) {
  TipoAtividade t{L.Recno, L.Nome, L.IdSetor, L.Tipo};
  const RecusaProcedimento recusa = ChecaTipoAtividade(Rede, t, Usuario);
  if (recusa.Recusou()) return recusa;
  L.Tipo = t.Tipo;
  // The deadline and the score are typed in the grid as the shop writes numbers
  // ("1.000"); one that is no whole number is refused with its column, never
  // stored as nothing.
  QVariant prazo, pontuacao;
  // Each entry ties a typed text to the variable that receives its number. The members are
  // references, so filling lido in the loop fills prazo or pontuacao even though the entry is
  // const.
  const struct {
    const QString& texto;
    const char* rotulo;
    const char* coluna;
    QVariant& lido;
  } inteiros[] = {{L.Prazo, "Prazo em dias", "prazo", prazo}, {L.Pontuacao, "Pontuação", "pontuacao", pontuacao}};
  for (const auto& c : inteiros) {
    // A blank number is allowed: its QVariant stays invalid, turns into empty text below and is
    // stored as null.
    if (c.texto.trimmed().isEmpty()) continue;
    LimitesNumero limites;
    limites.Casas = 0;
    // This limit fits in an int, which numeroOuNulo needs when it parses the converted text again.
    limites.Maximo = 999999999;
    const NumeroDigitado n = LeNumeroDigitado(c.texto, limites);
    if (!n.Valido)
      return {TextoNumeroRecusado(Usuario, QString::fromUtf8(c.rotulo), n), QStringLiteral("Atenção"),
              QString::fromLatin1(c.coluna)};
    c.lido = qint64(n.Valor);
  }
  // What is stored: the numbers as read, in the form the server keeps them.
  LinhaProcedimento digitada = L;
  // A deadline typed as "1.000" is compared and stored as "1000", the form LeProcedimentos reads
  // back. Without this step an untouched value and the stored one could look different.
  digitada.Prazo = prazo.isValid() ? QString::number(prazo.toLongLong()) : QString();
  digitada.Pontuacao = pontuacao.isValid() ? QString::number(pontuacao.toLongLong()) : QString();
  const ValoresColunas valores = valoresProcedimento(digitada);
  if (!L.Recno) {
    QStringList campos;
    ValoresOrganizador v;
    for (const ValorColuna& c : valores) {
      campos << c.Nome + QStringLiteral("=:") + c.Nome;
      v.append({c.Nome, c.Valor});
    }
    RecusaProcedimento repetido;
    ExecutaLancamento(
        [&] {
          // The name checked again in the posting: another workstation may
          // have stored a kind of this name since the check above.
          repetido = {};
          if (outraAtividadeComNome(Rede, L.Nome, 0)) {
            repetido = nomeRepetido(Usuario);
            return;
          }
          // The sector too, held until the kind is written: one another
          // workstation deleted since the check leaves no kind in no sector.
          repetido = recusaSetor(Rede, L.IdSetor, Usuario, true);
          if (repetido.Recusou()) return;
          ExecutaOrganizador(Rede, QStringLiteral("insert into icatividade set ") + campos.join(u','), v);
          // last_insert_id belongs to the connection, so it is read on the same Rede straight
          // after the insert. With the recno in L, the next save of this row becomes an update.
          L.Recno = LinhasOrganizador(Rede, QStringLiteral("select last_insert_id()")).value(0).value(0).toInt();
        },
        Rede);
    return repetido;
  }
  // Only what the user changed since the grid read the kind: a column he left
  // alone keeps what another workstation stored meanwhile; one both changed
  // takes his value, and he is told once the transaction ended.
  ConflitosColunas conflitos;
  RecusaProcedimento repetido;
  ExecutaLancamento(
      [&] {
        // Both results are cleared at the start of the body, so a run that is repeated does not
        // report a refusal or a conflict of the one before.
        repetido = {};
        conflitos = {};
        // The row is locked before it is read: the values compared below then stay as they are
        // until the update is written.
        LinhasOrganizador(Rede, QStringLiteral("select recno from icatividade where recno=:r for update"),
                          {{QStringLiteral("r"), L.Recno}});
        const QList<LinhaProcedimento> agora = LeProcedimentos(Rede, L.Recno);
        // Thrown and not returned as a refusal, because there is no column left to correct: the
        // row the user was editing no longer exists.
        if (agora.isEmpty())
          throw EDatabaseError(QStringLiteral("o procedimento ") + L.Nome +
                               QStringLiteral(" foi excluído por outra estação: nada foi gravado"));
        const ValoresColunas gravado = valoresProcedimento(agora.first());
        const GravacaoDeColunas g = ColunasParaGravar(valoresProcedimento(Lida), valores, gravado);
        // A new name checked again in the posting, against the kinds stored now.
        for (const ColunaAlterada& c : g.Colunas)
          if (c.Nome == u"nomeatividade" && outraAtividadeComNome(Rede, L.Nome, L.Recno)) {
            repetido = nomeRepetido(Usuario);
            return;
          }
        // The sector the kind keeps (the one chosen, else the one stored now),
        // held until it is written: one another workstation deleted since the
        // check leaves no kind in no sector.
        bool setorEscolhido = false;
        // Tells whether the user's save writes the sector. If he left sector 3 alone and another
        // workstation stored 5 meanwhile, the kind will keep 5, so 5 is the one to check and hold.
        for (const ColunaAlterada& c : g.Colunas) setorEscolhido = setorEscolhido || c.Nome == u"id_setor";
        repetido = recusaSetor(Rede, setorEscolhido ? L.IdSetor : agora.first().IdSetor, Usuario, true);
        if (repetido.Recusou()) return;
        conflitos = g.Conflitos;
        ParametrosSql v;
        const QStringList campos = AtribuicoesDasColunas(g.Colunas, v);
        // With nothing to write the update is skipped, as it would have an empty set list.
        if (campos.isEmpty()) return;
        v.append({QStringLiteral("recno"), L.Recno});
        ExecutaSqlLancamento(QStringLiteral("update icatividade set ") + campos.join(u',') +
                                 QStringLiteral(" where recno=:recno"),
                             v, Rede);
      },
      Rede);
  if (repetido.Recusou()) return repetido;
  // Reached only after the posting ended without a refusal, so the user is told of conflicts in
  // values that were really stored and no row stays locked while he reads.
  AvisaConflitosAlteracao(nullptr, Usuario, QStringLiteral("o procedimento ") + L.Nome, conflitos);
  return {};
}

// UsoConfirmado is the user's "yes" to the question of ChecaExclusaoTipoAtividade. It lifts that
// question only; a firm refusal found now still stops the deletion. An empty result means the kind
// was deleted.
RecusaProcedimento ExcluiProcedimento(TZConnection* Rede, int Recno, const QString& Usuario, bool UsoConfirmado) {
  RecusaProcedimento r;
  ExecutaLancamento(
      [&] {
        // The kind's row held until the commit, then the refusals again on what
        // is stored now: a document linked or a profile naming it at another
        // workstation since the question was asked keeps it.
        r = {};
        if (LinhasOrganizador(Rede, QStringLiteral("select recno from icatividade where recno=:r for update"),
                              {{QStringLiteral("r"), Recno}})
                .isEmpty()) {
          r = {Usuario + QStringLiteral(", esta atividade já foi excluída por outra estação !!!"),
               QStringLiteral("Informativo"), QString()};
          return;
        }
        r = ChecaExclusaoTipoAtividade(Rede, Recno, Usuario);
        // Goes on when there is no refusal, or when it is the question and the user already
        // confirmed it. A question not confirmed yet is returned for the caller to ask.
        if (r.Recusou() && !(r.Pergunta && UsoConfirmado)) return;
        // The confirmed question is cleared, or the caller would take a finished deletion for a
        // refusal.
        r = {};
        ExecutaSqlLancamento(QStringLiteral("delete from icatividade where recno=:r"), {{QStringLiteral("r"), Recno}},
                             Rede);
      },
      Rede);
  return r;
}

// Changes L in memory only; GravaProcedimento stores it. Text that is no number is bound as null,
// which equals no recno, so the answer is false and L stays as it was. The displayed name changes
// too, replacing a "* " name of a sector that was gone.
bool DefineSetorProcedimento(TZConnection* Rede, LinhaProcedimento& L, const QString& IdSetor) {
  const auto l = LinhasOrganizador(Rede, QStringLiteral("select recno,descricao from setor where recno=:s"),
                                   {{QStringLiteral("s"), numeroOuNulo(IdSetor)}});
  if (l.isEmpty()) return false;
  L.IdSetor = l.first().value(0);
  L.Setor = L.SetorGrade = l.first().value(1);
  return true;
}

// Works as DefineSetorProcedimento does, with the employee's id and nickname: both the stored and
// the displayed name take the nickname, and false leaves L untouched.
bool DefineResponsavelProcedimento(TZConnection* Rede, LinhaProcedimento& L, const QString& IdVendedor) {
  const auto l =
      LinhasOrganizador(Rede, QStringLiteral("select id_vendedor,apelido from vendedor where id_vendedor=:v"),
                        {{QStringLiteral("v"), numeroOuNulo(IdVendedor)}});
  if (l.isEmpty()) return false;
  L.IdResponsavel = l.first().value(0);
  L.Responsavel = L.ResponsavelGrade = l.first().value(1);
  return true;
}

// Records an upload: the link takes the zip's name and a line with the server's time, the user and
// the type goes before the older history, so the newest comes first. False means the kind no
// longer exists.
bool GravaEnvioProcedimento(TZConnection* Rede, const QString& Tipo, int Recno, const QString& Usuario) {
  const QString link = colunaDocumentoProcedimento(Tipo, "link"), log = colunaDocumentoProcedimento(Tipo, "log");
  // A first upload starts the history (concat with a null history gives null).
  // The history line always changes the row: no row changed is a procedure gone.
  return ExecutaOrganizador(Rede,
                     QStringLiteral("update icatividade set ") + link + QStringLiteral("=:zip,") + log +
                         QStringLiteral("=concat('[ ',date_format(now(),'%d/%m/%Y %T'),' - ',:u,' ] Upload ',:t,"
                                        "'\\n',coalesce(") +
                         log + QStringLiteral(",'')) where recno=:r"),
                     {{QStringLiteral("zip"), ZipProcedimento(Tipo, Recno)},
                      {QStringLiteral("u"), Usuario},
                      {QStringLiteral("t"), Tipo.toUpper()},
                      {QStringLiteral("r"), Recno}}) > 0;
}

// Clears the link and leaves the upload history as it is. Once both links are blank,
// ChecaExclusaoTipoAtividade no longer refuses the deletion because of documents.
void RemoveLinkProcedimento(TZConnection* Rede, const QString& Tipo, int Recno) {
  ExecutaOrganizador(Rede,
                     QStringLiteral("update icatividade set ") + colunaDocumentoProcedimento(Tipo, "link") +
                         QStringLiteral("='' where recno=:r"),
                     {{QStringLiteral("r"), Recno}});
}

// Returns the path of the extracted document, or empty text on failure, with the reason in Erro
// when the caller gave one. An exception from reading or extracting the zip ends here as that
// reason and does not reach the caller.
QString DesempacotaProcedimento(const QString& Zip, const QString& Pasta, const QString& Tipo, int Recno,
                                QString* Erro) {
  try {
    const QStringList entradas = kv::EntradasZip(Zip);
    // The member list is checked before anything is extracted, so a zip with no member, with
    // several or with another name writes nothing to Pasta.
    if (entradas.size() != 1 || !MembroProcedimentoAceito(entradas.first(), Tipo, Recno)) {
      if (Erro)
        *Erro = QStringLiteral("o arquivo [") + QFileInfo(Zip).fileName() +
                QStringLiteral("] não contém só o documento do procedimento, nada foi extraído");
      return {};
    }
    kv::ExtraiZip(Zip, Pasta);
    return QDir(Pasta).filePath(entradas.first());
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return {};
  }
}
