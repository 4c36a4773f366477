#include "organizer/KvProcedimentoRegras.h"

#include <QLocale>
#include <algorithm>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "organizer/OrganizadorSql.h"

namespace {

QString primeiroProcedimento(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& V) {
  const auto l = LinhasOrganizador(Rede, Sql, V);
  return l.isEmpty() ? QString() : l.first().value(0);
}

}  // namespace

QStringList ListaTipoAtividade() {
  return {QStringLiteral("Operação Manual"), QStringLiteral("Automática Calimo")};
}

QStringList ListaPeriodicidade() {
  return {QStringLiteral("Mensal"),  QStringLiteral("Diário"),  QStringLiteral("Sempre"),  QStringLiteral("1 min"),
          QStringLiteral("2 min"),   QStringLiteral("5 min"),   QStringLiteral("10 min"),  QStringLiteral("15 min"),
          QStringLiteral("20 min"),  QStringLiteral("30 min"),  QStringLiteral("40 min"),  QStringLiteral("50 min"),
          QStringLiteral("60 min"),  QStringLiteral("120 min"), QStringLiteral("240 min")};
}

bool AceitaPickup(const QString& Valor, const QStringList& Lista) {
  if (Valor.isEmpty()) return true;
  return Lista.join(u'\n').toUpper().contains(MaiusculoSemAspas(Valor));
}

QString RecusaPickup(const QString& Usuario, const QString& Valor) {
  return Usuario + QStringLiteral(" [") + Valor +
         QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
                        "disponíveis !!!");
}

RecusaProcedimento ChecaTipoAtividade(TZConnection* Rede, TipoAtividade& T, const QString& Usuario) {
  const QString atencao = QStringLiteral("Atenção");
  if (T.Tipo.trimmed().isEmpty()) T.Tipo = ListaTipoAtividade().first();
  if (T.Nome.trimmed().isEmpty())
    return {Usuario + QStringLiteral(", o nome da atividade não pode ficar em branco."), atencao,
            QStringLiteral("nomeatividade")};
  const QString outro = primeiroProcedimento(
      Rede, QStringLiteral("select recno from icatividade where nomeatividade=:nome and recno<>:recno limit 0,1"),
      {{QStringLiteral("nome"), T.Nome}, {QStringLiteral("recno"), T.Recno}});
  if (!outro.isEmpty())
    return {Usuario + QStringLiteral(", já existe uma atividade com esse nome, verifique !!!"), atencao,
            QStringLiteral("nomeatividade")};
  bool numero = false;
  const int setor = T.IdSetor.trimmed().toInt(&numero);
  if (T.IdSetor.trimmed().isEmpty())
    return {Usuario + QStringLiteral(", setor não pode ficar em branco !!!"), atencao, QStringLiteral("id_setor")};
  if (!numero || primeiroProcedimento(Rede, QStringLiteral("select recno from setor where recno=:s"),
                                      {{QStringLiteral("s"), setor}})
                     .isEmpty())
    return {Usuario + QStringLiteral(", setor não encontrado !!!"), atencao, QStringLiteral("id_setor")};
  return {};
}

RecusaProcedimento ChecaExclusaoTipoAtividade(TZConnection* Rede, int Recno, const QString& Usuario) {
  const auto linha = LinhasOrganizador(
      Rede, QStringLiteral("select nomeatividade,coalesce(linknuvemdoc,''),coalesce(linknuvempdf,'') from icatividade "
                           "where recno=:recno"),
      {{QStringLiteral("recno"), Recno}});
  if (linha.isEmpty()) return {};
  const QString nome = linha.first().value(0);
  if (!linha.first().value(1).trimmed().isEmpty() || !linha.first().value(2).trimmed().isEmpty())
    return {Usuario + QStringLiteral(" não é possível excluir ") + nome +
                QStringLiteral(" pois existe PDF ou DOC associada nas halvani, será necessário remover primeiro os "
                               "arquivos nas halvani !!!"),
            QStringLiteral("Informativo"), QString()};
  const ValoresOrganizador v{{QStringLiteral("nome"), nome}};
  if (!primeiroProcedimento(Rede, QStringLiteral("select nomeatividade from calimoperfil where nomeatividade=:nome "
                                                 "limit 0,1"),
                            v)
           .isEmpty())
    return {Usuario + QStringLiteral(" não é possível excluir ") + nome +
                QStringLiteral(" pois ela esta na relação das atividades do perfil do calimo será necessário excluir "
                               "do perfil  primeiro !!!"),
            QStringLiteral("Atenção"), QString()};
  if (!primeiroProcedimento(Rede, QStringLiteral("select recno from atendcli where resumoproblema=:nome limit 0,1"), v)
           .isEmpty())
    return {Usuario + QStringLiteral(" você tem certeza que quer excluir ") + nome +
                QStringLiteral(" pois ele é utilizado pra abertuda de atendimento no orvanta ?"),
            QStringLiteral("Responda-me"), QString(), true};
  return {};
}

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
    n.Principal = l.value(1).trimmed().isEmpty() ? QStringLiteral("Vazio") : l.value(1);
    n.Secundario = l.value(2) + QStringLiteral(" [") + l.value(0) + u']';
    n.Figura = FiguraTipoAtividade(l.value(4), l.value(5), l.value(3));
    r << n;
  }
  return r;
}

int RecnoDoNo(const QString& Texto) {
  const int a = Texto.lastIndexOf(u'[');
  const int f = Texto.lastIndexOf(u']');
  if (a < 0 || f < a) return 0;
  return Texto.mid(a + 1, f - a - 1).trimmed().toInt();
}

QString ZipProcedimento(const QString& Tipo, int Recno) {
  return Tipo.toLower() + QString::number(Recno) + QStringLiteral(".zip");
}

bool MembroProcedimentoAceito(const QString& Membro, const QString& Tipo, int Recno) {
  const QString base = Tipo.toLower() + QString::number(Recno);
  const QString m = Membro.toLower();
  if (Tipo.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) return m == base + QStringLiteral(".pdf");
  return m == base + QStringLiteral(".doc") || m == base + QStringLiteral(".docx");
}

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
  const double pct = todos ? double(comPdf) / todos * 100 : 0;
  return QStringLiteral(" Qtde =%1 com Procedimento =%2 Concluído = ")
             .arg(todos)
             .arg(comPdf) +
         QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pct, 'f', 2) + QStringLiteral(" %");
}
