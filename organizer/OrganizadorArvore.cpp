/*
 * Turns activity and progress rows into plain values for a tree and a grid, and decides how grid
 * cells look and react. The tree is built in one pass: the filter fills a temporary table, its
 * rows come back sorted by sector and responsible, and a group is closed when the name changes.
 * Dates travel from the server as text and pass through one parser, so a missing or unreadable
 * date is an invalid QDateTime, which the later rules read as "not seen", "not concluded" or "no
 * deadline". Elapsed times in the tree and grid share one calculation. The colour and double-click
 * rules only read an entry already loaded; the seen stamp is the one write to the activity's data.
 */
#include "organizer/OrganizadorArvore.h"

#include <QStringList>
#include <algorithm>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

// Tries the full ISO form, then its date alone, then the Brazilian form. "2024-03-05 10:20" fails
// the first for want of seconds and becomes midnight of that day by the second. A year up to 1900
// counts as no date, so "1899-12-30 00:00:00" gives an invalid moment.
QDateTime momentoArvore(const QString& t) {
  if (t.trimmed().isEmpty()) return {};
  QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!d.isValid()) d = QDateTime::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) d = QDateTime::fromString(t.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  return d.isValid() && d.date().year() > 1900 ? d : QDateTime();
}

qint64 segundosArvore(const QDateTime& d) { return DataHoraEmSegundos(QDateTimeToDateTime(d)); }

// An invalid start counts as zero seconds, and a start later than Agora is held at zero, so the
// text never shows a negative time.
QString decorridoArvore(const QDateTime& Inicio, const QDateTime& Agora) {
  if (!Inicio.isValid()) return SegundosEmTexto(0);
  return SegundosEmTexto(std::max<qint64>(0, segundosArvore(Agora) - segundosArvore(Inicio)));
}

struct LinhaArvore {
  QString Setor, Responsavel, Numero, Cliente, Privado;
  QDateTime Inicio, Prazo, Fim;
};

// The picture goes by precedence: private, then concluded, then late, then on time. A concluded
// activity past its deadline therefore keeps the concluded picture even under the late node. A
// deadline equal to Agora is not late yet.
NoAtividade noArvore(const LinhaArvore& l, const QDateTime& Agora, bool SobAtrasado) {
  NoAtividade n;
  n.Numero = l.Numero;
  n.Texto = l.Numero + QStringLiteral(" - ") + PrimeiraMaiuscula(l.Cliente) + QStringLiteral(" ( ") +
            decorridoArvore(l.Inicio, Agora) + QStringLiteral(" )");
  const bool atrasada = l.Prazo.isValid() && l.Prazo < Agora;
  if (l.Privado == u"T") n.Imagem = ImagemPrivada;
  else if (l.Fim.isValid()) n.Imagem = ImagemConcluida;
  else if (SobAtrasado || atrasada) n.Imagem = ImagemAtrasada;
  else n.Imagem = ImagemNoPrazo;
  return n;
}

// Names differing only in case fall in one group: "SUPORTE" and "Suporte" make a single sector.
bool mesmoNomeArvore(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

ArvoreOrganizador MontaArvoreOrganizador(TZConnection* Rede, const QString& TabelaAtividade, const QString& Cauda,
                                         const ValoresOrganizador& Valores, const QString& Rotulo,
                                         const std::function<void(int, int)>& Progresso) {
  ArvoreOrganizador r;
  // A connection of its own: the scratch table lives and dies with it.
  TZConnection privada;
  privada.Assign(*Rede);
  const QString A = TabelaAtividade;
  {
    TZQuery q(&privada);
    // Cauda is joined after arg() has run, so a percent sign in the filter is never taken for a
    // place marker. The columns all come from the activity table, recno among them, so distinct
    // folds the repeats a join in the tail may produce.
    q.SQL.SetText(QStringLiteral("create temporary table tmparvoreorganizador select distinct %1.setor,%1.recno,"
                                 "%1.fim,%1.responsavel,%1.numero,%1.inicio,%1.privado,%1.prazoconclusao,"
                                 "%1.resumoproblema,%1.cliente,%1.recno as qtde from %1 ")
                      .arg(A) +
                  Cauda);
    // The filter carries the logged user's name whether its clauses use it or not.
    for (const auto& [nome, valor] : Valores)
      if (TParam* p = q.FindParam(nome)) p->SetValue(valor);
    q.ExecSQL();
  }
  // The grouping below compares a row only with the group before it, so it depends on this order
  // by: without it one sector would come out as several nodes.
  const QList<QStringList> linhas = LinhasOrganizador(
      &privada, QStringLiteral("select setor,responsavel,numero,cliente,privado,date_format(inicio,'%Y-%m-%d %T'),"
                               "date_format(prazoconclusao,'%Y-%m-%d %T'),date_format(fim,'%Y-%m-%d %T'),"
                               "date_format(now(),'%Y-%m-%d %T') from tmparvoreorganizador order by setor,"
                               "responsavel,inicio,recno"));
  r.Total = linhas.size();
  r.Legenda = u' ' + QString::number(r.Total) + QStringLiteral(" Atividade(s) ") + Rotulo;
  // The server's now() comes with every row and the first one serves the whole tree, so lateness
  // and elapsed times are judged at a single moment, whatever the workstation's clock says.
  const QDateTime agora = linhas.isEmpty() ? QDateTime() : momentoArvore(linhas.first().value(8));
  QList<LinhaArvore> doSetor;
  // Turns the rows gathered in doSetor into one sector node and empties the list for the next.
  // With nothing gathered it does nothing, so a filter that selects no activity ends with no
  // sectors.
  const auto fechaSetor = [&] {
    if (doSetor.isEmpty()) return;
    NoSetor s;
    s.Texto = doSetor.first().Setor + QStringLiteral(" ( ") + QString::number(doSetor.size()) + QStringLiteral(" )");
    // Late ones newest first; the rows come by responsible, oldest first.
    QList<const LinhaArvore*> atrasadas;
    for (const LinhaArvore& l : doSetor)
      if (l.Prazo.isValid() && l.Prazo < agora) atrasadas << &l;
    // The pointers lead into doSetor, which must not change before the late nodes are made. The
    // stable sort keeps rows with the same start in the order they were read.
    std::stable_sort(atrasadas.begin(), atrasadas.end(),
                     [](const LinhaArvore* a, const LinhaArvore* b) { return a->Inicio > b->Inicio; });
    for (const LinhaArvore* l : atrasadas) s.Atrasadas << noArvore(*l, agora, true);
    s.TextoAtrasado = QStringLiteral("Atrasado ( ") + QString::number(s.Atrasadas.size()) + QStringLiteral(" )");
    // nomes and s.Responsaveis grow together, so the same index names the same person in both. The
    // titles wait for the end because they carry the count.
    QStringList nomes;
    for (const LinhaArvore& l : doSetor) {
      if (nomes.isEmpty() || !mesmoNomeArvore(l.Responsavel, nomes.last())) {
        nomes << l.Responsavel;
        s.Responsaveis << NoResponsavel{};
      }
      // A late activity appears twice in the sector, in Atrasadas and here under its responsible.
      s.Responsaveis.last().Atividades << noArvore(l, agora, false);
    }
    for (int i = 0; i < nomes.size(); ++i)
      s.Responsaveis[i].Texto = PrimeiraMaiuscula(nomes[i]) + QStringLiteral(" ( ") +
                                QString::number(s.Responsaveis[i].Atividades.size()) + QStringLiteral(" )");
    r.Setores << s;
    doSetor.clear();
    if (Progresso) Progresso(r.Setores.size(), r.Total);
  };
  for (const QStringList& c : linhas) {
    LinhaArvore l{c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                  momentoArvore(c.value(5)), momentoArvore(c.value(6)), momentoArvore(c.value(7))};
    if (!doSetor.isEmpty() && !mesmoNomeArvore(doSetor.first().Setor, l.Setor)) fechaSetor();
    doSetor << l;
  }
  // The last sector has no following row to close it.
  fechaSetor();
  return r;
}

// "AT-00000001/a0 - Padaria" gives "AT-00000001/a0". The search heeds case, and "OV-" anywhere in
// the text, even after the number, gives an empty result.
QString NumeroDoNo(const QString& Texto) {
  const int i = Texto.indexOf(QStringLiteral("AT-"));
  if (i < 0 || Texto.contains(QStringLiteral("OV-"))) return {};
  return Texto.mid(i, 14);
}

QString CampoDaColuna(ColunaAndamento Coluna) {
  switch (Coluna) {
    case ColunaAndamento::Responsavel: return QStringLiteral("atendente");
    case ColunaAndamento::Inicio: return QStringLiteral("INICIO");
    case ColunaAndamento::Lido: return QStringLiteral("LIDO");
    case ColunaAndamento::Ciente: return QStringLiteral("ciente");
    case ColunaAndamento::Fim: return QStringLiteral("FIM");
    case ColunaAndamento::Alerta: return QStringLiteral("alerta");
    case ColunaAndamento::Prazo: return QStringLiteral("prazo");
    // Not among the fields EntradasDaAtividade accepts, so ordering by this column falls back to
    // lido.
    case ColunaAndamento::Tempo: return QStringLiteral("duracao");
  }
  return QStringLiteral("LIDO");
}

QList<EntradaAndamento> EntradasDaAtividade(TZConnection* Rede, const QString& TabelaAndamento, const QString& Numero,
                                            const QString& Ordem) {
  // The order is a column of the table, never a text from outside.
  QString ordem = QStringLiteral("lido");
  // A column name cannot be bound as a parameter, so the text joined to the SQL is taken from this
  // list and not from Ordem itself. The comparison ignores case, which lets "INICIO" from
  // CampoDaColuna match.
  for (const char* c : {"atendente", "inicio", "lido", "ciente", "fim", "alerta", "prazo", "recno"})
    if (Ordem.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) ordem = QLatin1String(c);
  // The table name is chosen the same way: anything other than exactly "andamhs" reads andamat.
  const QString tabela = TabelaAndamento == u"andamhs" ? QStringLiteral("andamhs") : QStringLiteral("andamat");
  QList<EntradaAndamento> r;
  // recno settles ties, so entries with equal moments keep a fixed order. MySQL puts nulls first,
  // so ordering by lido starts with the unseen entries.
  for (const QStringList& c : LinhasOrganizador(
           Rede,
           QStringLiteral("select recno,atendente,date_format(inicio,'%Y-%m-%d %T'),date_format(lido,'%Y-%m-%d %T'),"
                          "date_format(ciente,'%Y-%m-%d %T'),date_format(fim,'%Y-%m-%d %T'),"
                          "date_format(alerta,'%Y-%m-%d %T'),date_format(prazo,'%Y-%m-%d %T'),andamento,numero from ") +
               tabela + QStringLiteral(" where numero=:numero order by ") + ordem + QStringLiteral(",recno"),
           {{QStringLiteral("numero"), Numero}})) {
    // The indexes follow the order of the select's columns; a change in one needs the same change
    // in the other.
    EntradaAndamento e;
    e.Recno = c.value(0).toInt();
    e.Atendente = c.value(1);
    e.Inicio = momentoArvore(c.value(2));
    e.Lido = momentoArvore(c.value(3));
    e.Ciente = momentoArvore(c.value(4));
    e.Fim = momentoArvore(c.value(5));
    e.Alerta = momentoArvore(c.value(6));
    e.Prazo = momentoArvore(c.value(7));
    e.Andamento = c.value(8);
    e.Numero = c.value(9);
    r << e;
  }
  return r;
}

// Year and seconds are dropped: 5 March 2024 14:07:59 shows as "05/03 14:07".
QString TextoMomentoGrade(const QDateTime& Momento) {
  return Momento.isValid() ? Momento.toString(QStringLiteral("dd/MM HH:mm")) : QString();
}

QString TempoDaEntrada(const EntradaAndamento& E, const QDateTime& Agora) {
  const QDateTime fim = E.Fim.isValid() ? E.Fim : Agora;
  return decorridoArvore(E.Inicio, fim);
}

// Outer blanks are ignored as well, so " ana" owns what "ANA" owns.
bool EntradaPropria(const EntradaAndamento& E, const QString& Apelido) {
  return MaiusculoSemAspas(E.Atendente).trimmed() == MaiusculoSemAspas(Apelido).trimmed();
}

bool MarcaEntradaVista(TZConnection* Rede, const QString& TabelaAndamento, const EntradaAndamento& E,
                       const QString& Apelido) {
  // This looks at the entry as the grid loaded it; the update asks again for a null lido, so an
  // entry seen meanwhile elsewhere is not stamped twice.
  if (!EntradaPropria(E, Apelido) || E.Lido.isValid()) return false;
  const QString tabela = TabelaAndamento == u"andamhs" ? QStringLiteral("andamhs") : QStringLiteral("andamat");
  // One server moment goes both to the lido column and to the note, so the two agree to the
  // second.
  const QString agora = LinhasOrganizador(Rede, QStringLiteral("select date_format(now(),'%d/%m/%Y %T')")).value(0).value(0);
  const QString visto = QStringLiteral("-- Visto --> ") + Apelido + QStringLiteral(" - ") + agora + u')';
  TZQuery q(Rede);
  // concat() with a null gives null, hence the separate branch for an entry without text.
  q.SQL.SetText(QStringLiteral("update ") + tabela +
                QStringLiteral(" set lido=str_to_date(:agora,'%d/%m/%Y %T'),andamento=if(andamento is null or "
                               "andamento='',:visto,concat(andamento,'\\r\\n',:visto)) where recno=:recno and lido is "
                               "null"));
  q.ParamByName(QStringLiteral("agora"))->SetValue(agora);
  q.ParamByName(QStringLiteral("visto"))->SetValue(visto);
  q.ParamByName(QStringLiteral("recno"))->SetValue(E.Recno);
  q.ExecSQL();
  return q.RowsAffected() > 0;
}

namespace {
// Red is the high byte: 0xFF8000 is red 255, green 128, blue 0.
constexpr unsigned BrancoGrade = 0xFFFFFF, PretoGrade = 0x000000, VermelhoGrade = 0xFF0000, VerdeGrade = 0x008000,
                   AmareloGrade = 0xFFFF00, GrenaGrade = 0x800000, MarinhoGrade = 0x000080, LaranjaGrade = 0xFF8000;
}

// Later assignments override earlier ones, so the order of the lines is the precedence. Outside
// the responsible column, the user's own unseen entry stays yellow with or without the selection,
// and a concluded entry is green even if never seen.
CorCelula CorDaCelulaAndamento(const EntradaAndamento& E, ColunaAndamento Coluna, bool SelecionadaComFoco,
                               const QuemDaGrade& Q) {
  const bool propria = EntradaPropria(E, Q.Apelido);
  const bool lido = E.Lido.isValid();
  const bool fim = E.Fim.isValid();
  CorCelula c{BrancoGrade, PretoGrade};
  if (!lido) c = {BrancoGrade, VermelhoGrade};
  if (fim) c = {BrancoGrade, VerdeGrade};
  if (SelecionadaComFoco) c = {AmareloGrade, PretoGrade};
  if (propria && !lido) c = {AmareloGrade, PretoGrade};
  if (Coluna != ColunaAndamento::Responsavel) return c;
  const CorCelula selecionada{AmareloGrade, PretoGrade};
  const bool doCriador = E.Atendente == Q.Criador;
  // Asked before the responsible's rule: someone who is both creator and responsible shows the
  // creator's picture on a concluded entry and the responsible's on an open one.
  if (doCriador && fim)
    return {SelecionadaComFoco ? selecionada.Fundo : BrancoGrade, PretoGrade, IconeCelula::Criador};
  if (E.Atendente == Q.Responsavel)
    return SelecionadaComFoco ? CorCelula{AmareloGrade, PretoGrade, IconeCelula::Responsavel}
                              : CorCelula{GrenaGrade, BrancoGrade, IconeCelula::Responsavel};
  if (doCriador) return {SelecionadaComFoco ? selecionada.Fundo : BrancoGrade, PretoGrade, IconeCelula::Criador};
  // For other people's entries these lines end as: unseen and open maroon, seen and open orange,
  // concluded green.
  if (!lido) c = {GrenaGrade, BrancoGrade};
  if (fim) c = {VerdeGrade, BrancoGrade};
  if (propria && !lido) c = {AmareloGrade, PretoGrade};
  if (propria && lido) c = {MarinhoGrade, BrancoGrade};
  if (!fim && lido) c = {LaranjaGrade, BrancoGrade};
  // The empty check keeps a blank follower field from matching entries without an attendant. The
  // user's own entries end navy here whatever their state, unless selected.
  if ((!Q.Seguidor.isEmpty() && E.Atendente == Q.Seguidor) || propria) c = {MarinhoGrade, BrancoGrade};
  if (SelecionadaComFoco) c = selecionada;
  return c;
}

AcaoDuploClique AcaoDoDuploClique(const EntradaAndamento& E, ColunaAndamento Coluna, const QuemDaGrade& Q) {
  // The creation entry is known by its four equal moments: all at 09:00:00 is refused in every
  // column, while one with a start and no lido goes on to the rules below.
  if (E.Atendente == Q.Criador && E.Fim == E.Ciente && E.Lido == E.Inicio && E.Lido == E.Ciente)
    return AcaoDuploClique::RecusaCriacao;
  const bool propria = EntradaPropria(E, Q.Apelido);
  switch (Coluna) {
    case ColunaAndamento::Responsavel:
    case ColunaAndamento::Prazo: return AcaoDuploClique::NovoPrazo;
    case ColunaAndamento::Alerta: return propria ? AcaoDuploClique::Alerta : AcaoDuploClique::Comentarios;
    case ColunaAndamento::Ciente:
      if (!propria) return AcaoDuploClique::Comentarios;
      return E.Ciente.isValid() ? AcaoDuploClique::Nenhuma : AcaoDuploClique::PrimeiroAlerta;
    case ColunaAndamento::Fim:
      // Asked before ownership, so another user's entry without ciente is refused too instead of
      // opening the comments.
      if (!E.Ciente.isValid()) return AcaoDuploClique::RecusaSemCiente;
      return propria ? AcaoDuploClique::Conclusao : AcaoDuploClique::Comentarios;
    default: return AcaoDuploClique::Nenhuma;
  }
}

QString MensagemRecusaCriacao(const QString& Apelido) {
  return Apelido + QStringLiteral(" não é possível alterar um lançamento original da criação da Atividade !!!");
}

QString MensagemRecusaSemCiente(const QString& Apelido) {
  return Apelido + QStringLiteral(" só pode dar conclusão depois de dar Ciente !!!");
}
