/*
 * Applies the rules of the manifest register against the database: checking and numbering a row,
 * building the filter and list statements, deleting a manifest with its dependent rows, and
 * turning modes and status texts into what the screen shows. Statements are either returned as
 * ConsultaManifestos for the caller to open or run directly on the connection passed in. No state
 * is kept here between calls; concurrent workstations are kept apart by the counter row, by row
 * locks and by a named lock. A deletion takes these in a fixed order: the named lock, then the
 * posting, then the lock on the register row, and only then the dependent rows from parent to
 * child.
 */
#include "fiscal/mdfetela/MDFeRegras.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"

namespace mdfetela {
namespace {

// The first column of every row of a select with bound values.
QStringList colunaMDFe(TZConnection* Rede, const QString& Sql, const ParametrosSql& Parametros) {
  // Runs the statement to its end and copies the values out, so a select ending in "for update"
  // has locked its rows by the time the list returns. No rows gives an empty list, which callers
  // test with isEmpty() or read with value(0).
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  for (const ParametroSql& p : Parametros) q.ParamByName(p.Nome)->SetValue(p.Valor);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  return r;
}

// ":p0,:p1,..." for the values, appended to Parametros.
QString listaMDFe(const QStringList& Valores, ParametrosSql& Parametros, const QString& Prefixo) {
  // Builds the inside of an SQL "in (...)". With the values 8 and 9 and the prefix "l" it returns
  // ":l0,:l1" and appends l0=8 and l1=9. The prefix must not produce a name already present in
  // Parametros, and an empty list returns empty text, which would leave "in ()", so callers test
  // for that first.
  QStringList nomes;
  for (int i = 0; i < Valores.size(); ++i) {
    const QString nome = Prefixo + QString::number(i);
    nomes << u':' + nome;
    Parametros.append({nome, Valores[i]});
  }
  return nomes.join(u',');
}

// "dd/mm/yyyy hh:mm" (the seconds optional) as the server's text; empty when no date.
// Fim: the bound ends the period, so a minute typed holds its seconds and a day
// alone its whole day (an emission of 23:59:30 is of the period that ends at 23:59).
// A bound of the period as typed: an end without its time is the whole day, an end
// typed to the minute the whole minute; empty when the text is no date.
QString dataHoraMDFe(const QString& Texto, bool Fim = false) {
  // DataHoraDigitada reports through this flag whether a time was typed, which the date alone
  // cannot tell: a typed 00:00 and a missing time are both midnight.
  bool hora = false;
  const QDateTime d = DataHoraDigitada(Texto, &hora);
  if (!d.isValid()) return {};
  // Seconds added to an end bound. "05/03/2026" has no time and gets 86399, reaching 23:59:59;
  // "05/03/2026 23:59" has one colon and gets 59, also reaching 23:59:59; with two colons the
  // seconds were typed and nothing is added. A start bound is left as typed.
  const int folga = !Fim ? 0 : !hora ? 86399 : Texto.count(u':') == 1 ? 59 : 0;
  return d.addSecs(folga).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

QString SqlManifestosRecentes() { return QStringLiteral("select * from danfemdfe order by recno desc limit 50"); }
QString SqlManifestosTodos() { return QStringLiteral("select * from danfemdfe order by recno desc"); }

QString SerieDaEmpresa(TZConnection* Rede, const QString& Empresa) {
  const QStringList s = colunaMDFe(Rede, QStringLiteral("select seriemdfe from empresa where descricao=:empresa"),
                                   {{QStringLiteral("empresa"), Empresa}});
  // value(0) gives empty text when the select found no row, so an unknown company ends at series
  // "1" just as a company with a blank series does.
  const QString serie = s.value(0).trimmed();
  return serie.isEmpty() ? QStringLiteral("1") : serie;
}

RecusaManifesto ConfereManifesto(TDataSet* Linha, TZConnection* Rede) {
  auto campo = [&](const char* c) { return Linha->FieldByName(QString::fromLatin1(c)); };
  const QString empresa = campo("empresa")->AsString().trimmed();
  // The company is checked first because the series further down is looked up by its name.
  if (empresa.isEmpty())
    return {QStringLiteral(", o campo empresa está em branco, deve ser preenchido!"), QStringLiteral("empresa")};
  if (campo("id_veiculo")->IsNull() || campo("id_veiculo")->AsString().trimmed().isEmpty())
    return {QStringLiteral(", o veículo deve ser informado!"), QStringLiteral("id_veiculo")};
  // This check also writes: a blank series is filled into the row itself, so the caller has to run
  // it before the row is stored and while its fields may be changed. A series already typed is
  // kept.
  if (campo("serie")->AsString().trimmed().isEmpty()) campo("serie")->SetAsString(SerieDaEmpresa(Rede, empresa));
  if (campo("serie")->AsString().trimmed().isEmpty())
    return {QStringLiteral(", série deve ser preenchida!"), QStringLiteral("serie")};
  return {};
}

int ProximoIdManifesto(TZConnection* Rede) {
  // The register's counter row: one above the highest stored and the last drawn;
  // its row stays locked until the posting that drew it ends.
  QString erro;
  const qint64 n = ProximoCodigo(Rede, QStringLiteral("danfemdfe"), QStringLiteral("id_mdfe"), &erro);
  // A result of zero or less means no number was drawn. Throwing here also ends the posting that
  // asked for the number, so no manifest is written without one.
  if (n <= 0) throw EKvErro(QStringLiteral("Não foi possível numerar o manifesto: ") + erro);
  return static_cast<int>(n);
}

// Draws the number only at the moment a new row is written, not when the user starts it, so an
// insert that is abandoned uses up no number. Updates, and inserts that already carry a number, go
// straight to the inherited write.
qint64 TManifestos::InternalWrite(const RowChange& c) {
  const TField* id = FindField(ColunaNumero());
  // FieldNo counts from 1 and the value vectors from 0, hence the subtraction. A dataset opened
  // without the number column gives -1 and is written without drawing.
  const int coluna = id ? id->FieldNo() - 1 : -1;
  // Null and 0 both mean not numbered yet: an insert with id 0 draws, one with id 37 keeps 37. The
  // bounds test comes before at(), which throws on an index outside the vector.
  const bool sorteia = c.insert && coluna >= 0 && static_cast<size_t>(coluna) < c.newValues->size() &&
                       (c.newValues->at(static_cast<size_t>(coluna)).isNull() ||
                        c.newValues->at(static_cast<size_t>(coluna)).toInt() == 0);
  if (!sorteia) return TZQuery::InternalWrite(c);
  // The row's own values: the drawn number goes into the row being written.
  auto& valores = const_cast<std::vector<QVariant>&>(*c.newValues);
  // The flag is set together with the value below, so that the inherited write receives the number
  // as a changed column and not as one the user left alone.
  auto& alteradas = const_cast<std::vector<bool>&>(*c.changed);
  // Kept so that the row can be put back if the posting fails.
  const QVariant antes = valores[static_cast<size_t>(coluna)];
  qint64 r = 0;
  try {
    // The draw and the insert share one posting: the counter row stays locked from the draw until
    // the insert has ended. Drawing outside it would release the counter before the row existed.
    ExecutaLancamento(
        [&] {
          valores[static_cast<size_t>(coluna)] = SorteiaNumero(Connection());
          alteradas[static_cast<size_t>(coluna)] = true;
          r = TZQuery::InternalWrite(c);
        },
        Connection());
  } catch (...) {
    // Without this a failed insert would keep the drawn number in the row, and the next attempt
    // would see a value other than 0, skip the draw and write a number that may meanwhile belong
    // to another workstation's manifest.
    valores[static_cast<size_t>(coluna)] = antes;
    throw;
  }
  return r;
}

bool DataPreenchida(const QString& Texto) { return !DataNaoDigitada(Texto); }

ConsultaManifestos MontaFiltro(const FiltroManifestos& F) {
  return MontaFiltroDocumentos(F, QStringLiteral("danfemdfe"), QStringLiteral("chv_mdfe"));
}

ConsultaManifestos MontaFiltroDocumentos(const FiltroManifestos& F, const QString& Tabela, const QString& ColunaChave) {
  ConsultaManifestos r;
  const bool inicio = DataPreenchida(F.Inicio), fim = DataPreenchida(F.Fim);
  // True when exactly one of the two dates is filled. Both blank means no period condition; both
  // filled go on to be parsed.
  if (inicio != fim) {
    r.Recusa = QStringLiteral(
        ", quando escolher o período defina o início e fim para prosseguir ou deixe os dois campos de data em "
        "branco!");
    return r;
  }
  QStringList condicoes;
  if (inicio) {
    // Only the end bound is stretched. The same day typed in both fields, 05/03/2026, becomes
    // 00:00:00 to 23:59:59 of that day.
    const QString de = dataHoraMDFe(F.Inicio), ate = dataHoraMDFe(F.Fim, true);
    // DataPreenchida accepts partly typed dates, so a filled field may still be no date. When both
    // are wrong the message names the start, and Sql stays empty.
    if (de.isEmpty() || ate.isEmpty()) {
      r.Recusa = de.isEmpty() ? QStringLiteral(", a data de emissão inicial informada não é válida, verifique!")
                              : QStringLiteral(", a data de emissão final informada não é válida, verifique!");
      return r;
    }
    condicoes << QStringLiteral("emissao>=:inicio") << QStringLiteral("emissao<=:fim");
    r.Parametros.append({QStringLiteral("inicio"), de});
    r.Parametros.append({QStringLiteral("fim"), ate});
  }
  // LIKE's own wildcards in a typed value are matched as themselves.
  auto semCuringa = [](QString v) {
    // The backslash has to be doubled first. Done last, it would double the backslashes just
    // placed before % and _ and undo their escaping. A typed "10%_a" becomes "10\%\_a".
    return v.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  };
  // A blank value (the company list's blank entry is one space) filters nothing.
  if (!F.Status.trimmed().isEmpty()) {
    condicoes << QStringLiteral("autorizacao like :status");
    // The % is added after escaping, so it is the only wildcard in the pattern and the match is on
    // how the status begins.
    r.Parametros.append({QStringLiteral("status"), QString(semCuringa(F.Status) + u'%')});
  }
  if (!F.Empresa.trimmed().isEmpty()) {
    // An exact match, so the name is bound trimmed and without the wildcard escaping that the
    // "like" conditions need.
    condicoes << QStringLiteral("empresa=:empresa");
    r.Parametros.append({QStringLiteral("empresa"), F.Empresa.trimmed()});
  }
  if (!F.Numero.trimmed().isEmpty()) {
    condicoes << QStringLiteral("nf like :numero");
    // Wildcards on both sides: typing 12 also finds 112 and 1200. The key below gets only the
    // trailing one, so it has to be typed from its first character.
    r.Parametros.append({QStringLiteral("numero"), QString(u'%' + semCuringa(F.Numero.toUpper()) + u'%')});
  }
  if (!F.Chave.trimmed().isEmpty()) {
    condicoes << ColunaChave + QStringLiteral(" like :chave");
    r.Parametros.append({QStringLiteral("chave"), QString(semCuringa(F.Chave.toUpper()) + u'%')});
  }
  // Table and column names cannot be bound as parameters and are joined in as text, so Tabela and
  // ColunaChave must be names fixed in the code, never something typed. With no condition the
  // where is left out and the whole table is selected.
  r.Sql = QStringLiteral("select * from ") + Tabela;
  if (!condicoes.isEmpty()) r.Sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
  return r;
}

std::optional<QString> ExcluiLinhaNaSituacao(TZConnection* Rede, const QString& Tabela, const QString& ColunaId,
                                             int Recno, const QString& Autorizacao) {
  const ParametrosSql linha = {{QStringLiteral("recno"), Recno}, {QStringLiteral("a"), Autorizacao}};
  // One tail serves both the locking select and the delete, so the two always test the same row
  // and state. The coalesce lets a null autorizacao match an empty Autorizacao, which a plain
  // comparison with null would not.
  const QString onde = QStringLiteral(" from ") + Tabela +
                       QStringLiteral(" where recno=:recno and coalesce(autorizacao,'')=:a");
  // Reading the id with "for update" locks the row, so its state cannot change between this select
  // and the delete. The id has to be read now because it is gone once the row is deleted.
  const QStringList id = colunaMDFe(Rede, QStringLiteral("select ") + ColunaId + onde + QStringLiteral(" for update"),
                                    linha);
  if (id.isEmpty() || ExecutaSqlLancamentoContando(QStringLiteral("delete") + onde, linha, Rede) == 0)
    return std::nullopt;
  // May be an empty text when the row had no document id. That still means the row was deleted,
  // unlike nullopt, so callers must test the optional and not the text.
  return id.first();
}

QString NomeTravaTransmissao(const QString& Tabela, int Recno) {
  // For row 12 this gives "transmissão danfemdfe [12]". Lower-casing the table keeps callers that
  // write its name differently on the same lock.
  return QStringLiteral("transmissão %1 [%2]").arg(Tabela.toLower()).arg(Recno);
}

QString TomaExclusaoTransporte(TTravaRede& Trava, TZConnection* Rede) {
  if (Trava.Toma(Rede)) return {};
  // A server that refused the lock (not a race lost to another holder) is said as it is.
  if (!Trava.Erro().isEmpty() && !Trava.Conflito())
    return QStringLiteral(": não foi possível reservá-lo para a exclusão (") + Trava.Erro() +
           QStringLiteral("), nada foi excluído, tente de novo !!!");
  return QStringLiteral(" está sendo transmitido à Sefaz em outra estação (envio ou evento), nada foi excluído: "
                        "aguarde o fim e confira a situação dele !!!");
}

QString RecusaExclusaoTransporte() {
  return QStringLiteral(" mudou de situação em outra estação, nada foi excluído !!!");
}

bool ExcluiManifesto(TZConnection* Rede, int Recno, const QString& Autorizacao, QString* Recusa) {
  // Not while another workstation is transmitting it.
  TTravaRede trava(NomeTravaTransmissao(QStringLiteral("danfemdfe"), Recno));
  // Taken before the posting starts, and trava stays in scope until the function returns, so the
  // lock covers the whole transaction.
  if (const QString recusa = TomaExclusaoTransporte(trava, Rede); !recusa.isEmpty()) {
    if (Recusa) *Recusa = recusa;
    return false;
  }
  // Set from inside the posting, through the capture by reference, once the register row is
  // deleted; read after the posting to tell a deletion from a row that was gone or had changed
  // state.
  bool excluido = false;
  ExecutaLancamento(
      [&] {
        const std::optional<QString> linha =
            ExcluiLinhaNaSituacao(Rede, QStringLiteral("danfemdfe"), QStringLiteral("id_mdfe"), Recno, Autorizacao);
        // Leaves only the lambda: the posting ends with nothing deleted and the refusal is filled
        // in after it.
        if (!linha) return;
        excluido = true;
        const QString id = *linha;
        // A manifest that never got a number owns no dependent rows that could be told apart.
        // Going on with id 0 would delete rows stored under 0 by other unnumbered documents.
        if (id.isEmpty() || id.toInt() == 0) return;
        // An id alone does not identify the owner, since the dependent tables mark each row with a
        // kind; binding both leaves alone the rows of another kind that has the same number.
        const ParametrosSql dono = {{QStringLiteral("id"), id}, {QStringLiteral("tipo"), TipoMDFe}};
        // The documents under the unloading places, their transport units, the
        // cargo units of those, and the seals of both kinds of unit. Each list of
        // ids is read locking, as the deletes read: a row another workstation
        // added since the transaction's snapshot is deleted with its own rows,
        // not left with them orphaned.
        const QStringList locais = colunaMDFe(
            Rede,
            QStringLiteral("select recno from localcargadescarga where id_tabela=:id and tipo=:tipo and "
                           "cargadescarga='D' for update"),
            dono);
        // Filled level by level, each list being the parent keys of the next: places give
        // references, references give transport units, and those give cargo units.
        QStringList referencias, transportes, cargas;
        ParametrosSql p;
        if (!locais.isEmpty()) {
          p = {{QStringLiteral("tipo"), TipoMDFe}};
          // The reference ids must be read before their rows are deleted just below, because they
          // are the only link to the transport units.
          referencias = colunaMDFe(Rede,
                                   QStringLiteral("select id_referencia from notareferencia where tipo=:tipo and "
                                                  "id_tabela in (") +
                                       listaMDFe(locais, p, QStringLiteral("l")) + QStringLiteral(") for update"),
                                   p);
          // Started afresh because listaMDFe appended l0, l1 and so on for the select; reusing the
          // list would add the same names a second time.
          p = {{QStringLiteral("tipo"), TipoMDFe}};
          ExecutaSqlLancamento(QStringLiteral("delete from notareferencia where tipo=:tipo and id_tabela in (") +
                                   listaMDFe(locais, p, QStringLiteral("l")) + u')',
                               p, Rede);
        }
        // Reads the ids of the units under the given parents, deletes those units and returns the
        // ids for the next level. Both kinds share one table and the same parent column, so
        // Destino is what separates them: "T" rows hang from a reference, "C" rows from a
        // transport unit.
        auto unidades = [&](const QStringList& Pais, const char* Destino) {
          if (Pais.isEmpty()) return QStringList();
          ParametrosSql q = {{QStringLiteral("tipo"), TipoMDFe}, {QStringLiteral("destino"), QLatin1String(Destino)}};
          // Built once and used by both statements, as a second call would append the u0, u1...
          // parameters to q again.
          const QString em = listaMDFe(Pais, q, QStringLiteral("u"));
          const QStringList ids = colunaMDFe(
              Rede,
              QStringLiteral("select id_undtransporte from unidadetransportecarga where tipo=:tipo and "
                             "destino=:destino and id_referencia in (") +
                  em + QStringLiteral(") for update"),
              q);
          ExecutaSqlLancamento(QStringLiteral("delete from unidadetransportecarga where tipo=:tipo and "
                                              "destino=:destino and id_referencia in (") +
                                   em + u')',
                               q, Rede);
          return ids;
        };
        // Drops references without an id, which cannot be the parent of any unit; an empty value
        // must not reach the key comparison.
        referencias.removeAll(QString());
        transportes = unidades(referencias, "T");
        transportes.removeAll(QString());
        cargas = unidades(transportes, "C");
        // Seals of all three owners are in one table under id_undtransporte, told apart by
        // destinolacre. Manifest 7 and transport unit 7 therefore never lose each other's seals.
        // fromUtf8 is needed for the ç of "Cabeçalho", which a Latin-1 reading would garble.
        auto lacres = [&](const QStringList& Unidades, const char* Destino) {
          if (Unidades.isEmpty()) return;
          ParametrosSql q = {{QStringLiteral("tipo"), TipoMDFe}, {QStringLiteral("destino"), QString::fromUtf8(Destino)}};
          ExecutaSqlLancamento(QStringLiteral("delete from lacres where tipo=:tipo and destinolacre=:destino and "
                                              "id_undtransporte in (") +
                                   listaMDFe(Unidades, q, QStringLiteral("u")) + u')',
                               q, Rede);
        };
        lacres(transportes, "Transporte");
        lacres(cargas, "Carga");
        lacres({id}, "Cabeçalho");
        // These tables hang directly from the manifest, so one statement shape serves them all.
        // localcargadescarga is emptied here, loading and unloading places alike, after its
        // unloading rows have led to the documents above.
        for (const char* t : {"localcargadescarga", "ufpercurso", "condutores", "relacaoreboque", "valepedagio",
                              "autorizadownload"})
          ExecutaSqlLancamento(QStringLiteral("delete from ") + QLatin1String(t) +
                                   QStringLiteral(" where id_tabela=:id and tipo=:tipo"),
                               dono, Rede);
      },
      Rede);
  if (!excluido && Recusa) *Recusa = RecusaExclusaoTransporte();
  return excluido;
}

ConsultaManifestos SqlLista(ListaMDFe Lista, const QString& Dono) {
  ConsultaManifestos r;
  QString sql;
  QString extra;  // a further fixed condition
  // Each case sets the select with its owner, and the fixed condition or the ordering goes into
  // extra, which is appended last.
  switch (Lista) {
    case ListaMDFe::Carregamento:
      sql = QStringLiteral("select * from localcargadescarga where id_tabela=:dono and tipo=:tipo");
      extra = QStringLiteral(" and cargadescarga='C'");
      break;
    case ListaMDFe::Descarregamento:
      sql = QStringLiteral("select * from localcargadescarga where id_tabela=:dono and tipo=:tipo");
      extra = QStringLiteral(" and cargadescarga='D'");
      break;
    case ListaMDFe::Veiculo:
      sql = QStringLiteral("select * from veiculofiscal where id_veiculo=:dono");
      break;
    case ListaMDFe::Condutores:
      sql = QStringLiteral("select * from condutores where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaMDFe::Reboques:
      // The link row's recno is renamed recnoreboque so that it stays distinct from the columns of
      // veiculofiscal.* and still identifies the trailer entry. With the inner join, an entry
      // whose vehicle no longer exists is not listed.
      sql = QStringLiteral(
          "select relacaoreboque.recno recnoreboque,veiculofiscal.* from relacaoreboque inner join veiculofiscal on "
          "veiculofiscal.id_veiculo=relacaoreboque.id_veiculo where relacaoreboque.id_tabela=:dono and "
          "relacaoreboque.tipo=:tipo");
      break;
    case ListaMDFe::ValesPedagio:
      sql = QStringLiteral("select * from valepedagio where id_tabela=:dono and tipo=:tipo");
      extra = QStringLiteral(" order by recno desc");
      break;
    case ListaMDFe::UfPercurso:
      sql = QStringLiteral("select * from ufpercurso where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaMDFe::Referenciadas:
      sql = QStringLiteral("select * from notareferencia where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaMDFe::UnidadesTransporte:
      sql = QStringLiteral("select * from unidadetransportecarga where id_referencia=:dono and tipo=:tipo");
      extra = QStringLiteral(" and destino='T'");
      break;
    case ListaMDFe::UnidadesCarga:
      sql = QStringLiteral("select * from unidadetransportecarga where id_referencia=:dono and tipo=:tipo");
      extra = QStringLiteral(" and destino='C'");
      break;
    case ListaMDFe::LacresTransporte:
      sql = QStringLiteral("select * from lacres where id_undtransporte=:dono and tipo=:tipo");
      extra = QStringLiteral(" and destinolacre='Transporte'");
      break;
    case ListaMDFe::LacresCarga:
      sql = QStringLiteral("select * from lacres where id_undtransporte=:dono and tipo=:tipo");
      extra = QStringLiteral(" and destinolacre='Carga'");
      break;
    case ListaMDFe::LacresCabecalho:
      sql = QStringLiteral("select * from lacres where id_undtransporte=:dono and tipo=:tipo");
      extra = QStringLiteral(" and destinolacre='Cabeçalho'");
      break;
    case ListaMDFe::Autorizados:
      sql = QStringLiteral("select * from autorizadownload where id_tabela=:dono and tipo=:tipo");
      extra = QStringLiteral(" order by recno desc");
      break;
  }
  // An owner that is no number lists nothing (the key columns are numbers).
  bool numero = false;
  // "12" binds 12; empty text or "abc" fails the conversion and binds -1, so the statement still
  // opens, with no rows and its columns in place.
  const qlonglong dono = Dono.trimmed().toLongLong(&numero);
  r.Sql = sql + extra;
  r.Parametros.append({QStringLiteral("dono"), numero ? QVariant(dono) : QVariant(-1)});
  // The vehicle's statement has no :tipo, and binding one would name a parameter that does not
  // exist there.
  if (sql.contains(u":tipo")) r.Parametros.append({QStringLiteral("tipo"), TipoMDFe});
  return r;
}

QList<ColunaLista> ColunasDaLista(ListaMDFe Lista) {
  // Each Campo has to be a column returned by SqlLista for the same list, so a change to a select
  // there may need one here. Keys such as recnoreboque are selected but not shown.
  switch (Lista) {
    case ListaMDFe::Carregamento:
      return {{"id_tabela", "id_tabela"}, {"cidade", "Cidade"}, {"uf", "UF"}};
    case ListaMDFe::UfPercurso:
      return {{"uf", "uf"}};
    case ListaMDFe::Condutores:
      return {{"nome", "nome"}, {"cpf", "cpf"}};
    case ListaMDFe::Reboques:
      return {{"placa", "Placa"},
              {"ufveiculo", "UF Veic"},
              {"tipocarroceria", "Tipo Carroceria"},
              {"tiporodado", "Tipo Rodado"},
              {"capacidadekg", "Capacidade Kg"},
              {"capacidadem3", "Capacidade m3"},
              {"tarakg", "tara Kg"},
              {"renavam", "Renavam"},
              {"tipoproprietario", "Tipo Proprietario"},
              {"proprietario", "Proprietário"},
              {"rntrc", "RNTRC"},
              {"ciot", "CIOT"},
              {"cpfcnpj", "Cpf/Cnpj"}};
    case ListaMDFe::ValesPedagio:
      return {{"cnpjfornecvale", "cnpjfornecvale"},
              {"numcomprovantecompra", "numcomprovantecompra"},
              {"cnpjresponsavelpagto", "cnpjresponsavelpagto"},
              {"valorvale", "Valor do vale"}};
    case ListaMDFe::Descarregamento:
      return {{"uf", "UF"}, {"cidade", "Cidade descarregamento"}};
    case ListaMDFe::Referenciadas:
      return {{"chave", "Chave"}, {"segundachave", "Segunda Chave (FS-DA)"}};
    case ListaMDFe::UnidadesTransporte:
      return {{"tipotransporte", "Tipo transporte"}, {"identificacao", "Identificação"}, {"qtderateada", "Qtde rateada"}};
    case ListaMDFe::UnidadesCarga:
      return {{"tipotransporte", "Tipo Transporte"}, {"identificacao", "Identificação"}, {"qtderateada", "Qtde rateada"}};
    case ListaMDFe::LacresTransporte:
    case ListaMDFe::LacresCarga:
      return {{"numerolacre", "Número lacre"}};
    case ListaMDFe::LacresCabecalho:
      return {{"numerolacre", "Número do lacre"}};
    case ListaMDFe::Autorizados:
      return {{"cpf_cnpj", "cpf_cnpj"}};
    // The vehicle has no grid columns here and gets the empty list below.
    case ListaMDFe::Veiculo:
      break;
  }
  return {};
}

QList<LocalManifesto> LocaisDoManifesto(TZConnection* Rede, const QString& IdMDFe, const QString& CargaDescarga) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select cidade,uf from localcargadescarga where id_tabela=:id and tipo=:tipo "
                                        "and cargadescarga=:cd order by recno"),
                         {{QStringLiteral("id"), IdMDFe}, {QStringLiteral("tipo"), TipoMDFe},
                          {QStringLiteral("cd"), CargaDescarga}});
  QList<LocalManifesto> r;
  for (q.First(); !q.Eof(); q.Next()) {
    LocalManifesto l;
    l.Cidade = q.FieldByName(QStringLiteral("cidade"))->AsString();
    // Normalised before the lookup on the next line, which searches the city within this state; "
    // sp" would otherwise be passed on as stored.
    l.Uf = q.FieldByName(QStringLiteral("uf"))->AsString().trimmed().toUpper();
    l.Codigo = CodigoMunicipio(Rede, l.Uf, l.Cidade);
    r << l;
  }
  return r;
}

InclusaoDocumento InclusaoNoModo(ModoDocumentos Modo, const QString& IdMDFe, const QString& Pai) {
  // The results are filled by position: refusal, opener, owner, third argument. Only the first
  // mode hangs from the manifest itself and ignores Pai; the others take Pai as the owner and need
  // it filled.
  switch (Modo) {
    case ModoDocumentos::Descarregamento:
      return {{}, QStringLiteral("Editarlocalcargadescarga"), IdMDFe, QStringLiteral("D")};
    case ModoDocumentos::Referenciadas:
      if (Pai.isEmpty())
        return {QStringLiteral(", é necessário incluir um município para que seja referênciada uma nota!"), {}, {},
                {}};
      return {{}, QStringLiteral("EditarReferenciada"), Pai, {}};
    case ModoDocumentos::UnidadesTransporte:
      if (Pai.isEmpty()) return {};
      return {{}, QStringLiteral("EditarunidadeTransporteCarga"), Pai, QStringLiteral("T")};
    case ModoDocumentos::LacresTransporte:
      if (Pai.isEmpty()) return {};
      return {{}, QStringLiteral("EditarLacres"), Pai, QStringLiteral("Transporte")};
    case ModoDocumentos::UnidadesCarga:
      if (Pai.isEmpty())
        return {QStringLiteral(", é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!"),
                {}, {}, {}};
      return {{}, QStringLiteral("EditarunidadeTransporteCarga"), Pai, QStringLiteral("C")};
    case ModoDocumentos::LacresCarga:
      if (Pai.isEmpty())
        return {QStringLiteral(", é necessário incluir uma unidade de carga antes de continuar!"), {}, {}, {}};
      return {{}, QStringLiteral("EditarLacres"), Pai, QStringLiteral("Carga")};
  }
  return {};
}

QString PerguntaExclusaoNoModo(ModoDocumentos Modo) {
  switch (Modo) {
    case ModoDocumentos::Descarregamento:
      return QStringLiteral("Deseja excluir o município selecionado?");
    case ModoDocumentos::Referenciadas:
      return QStringLiteral("Deseja excluir a referência selecionada?");
    case ModoDocumentos::UnidadesTransporte:
      return QStringLiteral("Deseja excluir aunidade de transporte selecionada?");
    case ModoDocumentos::UnidadesCarga:
      return QStringLiteral("Deseja excluir a unidade de carga selecionada?");
    case ModoDocumentos::LacresTransporte:
    case ModoDocumentos::LacresCarga:
      return QStringLiteral("Deseja excluir o lacre selecionado?");
  }
  return {};
}

ContagemDocumentos ContaDocumentos(TZConnection* Rede, const QString& IdMDFe) {
  ContagemDocumentos r;
  TZQuery q(Rede);
  // substring counts from 1, so (chave,21,2) takes characters 21 and 22. The join ties each
  // document to an unloading place of this manifest and requires the same kind on both rows, so a
  // place of another kind of document is not counted.
  q.SQL.SetText(QStringLiteral(
      "select modelo,count(*) qtde from (select substring(chave,21,2) as modelo from notareferencia inner join "
      "localcargadescarga on localcargadescarga.recno=notareferencia.id_tabela and localcargadescarga.id_tabela=:id "
      "and localcargadescarga.tipo=notareferencia.tipo and localcargadescarga.cargadescarga='D' where "
      "notareferencia.tipo=:tipo) as x group by modelo"));
  q.ParamByName(QStringLiteral("id"))->SetAsString(IdMDFe);
  q.ParamByName(QStringLiteral("tipo"))->SetAsString(TipoMDFe);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString modelo = q.FieldByName(QStringLiteral("modelo"))->AsString();
    const int n = q.FieldByName(QStringLiteral("qtde"))->AsInteger();
    // The grouping gives at most one row per model, so the count is assigned and not added. Other
    // models are ignored, and a model without documents keeps its 0.
    if (modelo == u"57") r.CTe = n;
    else if (modelo == u"55") r.NFe = n;
  }
  return r;
}

IconeStatus IconeDoStatus(const QString& Status) {
  // Brought to upper case because the searches below are case-sensitive: "Autorizado" has to be
  // found as "AUTORIZADO".
  const QString s = MaiusculoSemAspas(Status);
  // The first match decides, so the order of these tests matters for a text holding more than one
  // of the words. "Encerrado" matches none of them and reaches the last return.
  if (s.contains(u"AUTORIZADO")) return IconeStatus::Emitida;
  if (s.contains(u"PENDENTE")) return IconeStatus::Pendente;
  if (s.contains(u"DPEC") || s.contains(u"FSDA")) return IconeStatus::Contingencia;
  if (s.contains(u"CANCELADO")) return IconeStatus::Cancelada;
  return IconeStatus::Pendente;
}

}  // namespace mdfetela
