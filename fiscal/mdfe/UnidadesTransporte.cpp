/*
 * Turns the transport units of a document, with the cargo units and seals nested in them, into XML
 * groups and back into structures. Writing appends to the generator at its current position, so
 * the caller must already have the parent group open. Reading starts from that parent's node and
 * looks up the same tag names, so a tag changed on one side must change on the other.
 */
#include "fiscal/mdfe/UnidadesTransporte.h"

#include "fiscal/dfeGerador.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "platform/KvFiscalUtil.h"

namespace mdfe {

namespace {
void campoUnidade(TGerador& g, const char* tag, int min, int max, int ocorr, const QString& v) {
  g.wCampo(fcTexto, QLatin1String("#") + QLatin1String(tag), QLatin1String(tag), min, max, ocorr, v);
}
// Repeats the whole group for each seal, one nLacre in each; an empty list writes nothing.
void lacresUnidade(TGerador& g, const char* grupo, const QStringList& lacres) {
  for (const QString& l : lacres) {
    g.wGrupo(QLatin1String(grupo));
    campoUnidade(g, "nLacre", 1, 20, 1, l);
    g.wGrupo(QLatin1String("/") + QLatin1String(grupo));
  }
}
// Zero or less becomes empty text, paired with the minimum occurrence 0 that both callers pass for
// qtdRat.
QString rateioUnidade(double v) { return v > 0 ? KvFormatarDecimal(v, 2) : QString(); }
}  // namespace

void EscreveUnidadesTransporte(TGerador& g, const std::vector<UnidadeTransporte>& unidades) {
  for (const UnidadeTransporte& u : unidades) {
    g.wGrupo(QStringLiteral("infUnidTransp"));
    campoUnidade(g, "tpUnidTransp", 1, 1, 1, QString::number(u.tpUnidTransp));
    campoUnidade(g, "idUnidTransp", 1, 20, 1, u.idUnidTransp);
    lacresUnidade(g, "lacUnidTransp", u.lacres);
    for (const UnidadeCarga& c : u.cargas) {
      g.wGrupo(QStringLiteral("infUnidCarga"));
      campoUnidade(g, "tpUnidCarga", 1, 1, 1, QString::number(c.tpUnidCarga));
      campoUnidade(g, "idUnidCarga", 1, 20, 1, c.idUnidCarga);
      lacresUnidade(g, "lacUnidCarga", c.lacres);
      campoUnidade(g, "qtdRat", 1, 7, 0, rateioUnidade(c.qtdRat));
      g.wGrupo(QStringLiteral("/infUnidCarga"));
    }
    // The unit's own share follows its cargo units, outside their groups.
    campoUnidade(g, "qtdRat", 1, 7, 0, rateioUnidade(u.qtdRat));
    g.wGrupo(QStringLiteral("/infUnidTransp"));
  }
}

std::vector<UnidadeTransporte> LeUnidadesTransporte(const XmlNo& documento) {
  std::vector<UnidadeTransporte> r;
  for (const XmlNo* u : documento.filhos(u"infUnidTransp")) {
    UnidadeTransporte t;
    t.tpUnidTransp = u->texto(u"tpUnidTransp").toInt();
    t.idUnidTransp = u->texto(u"idUnidTransp");
    for (const XmlNo* l : u->filhos(u"lacUnidTransp")) t.lacres << l->texto(u"nLacre");
    for (const XmlNo* c : u->filhos(u"infUnidCarga")) {
      UnidadeCarga k;
      k.tpUnidCarga = c->texto(u"tpUnidCarga").toInt();
      k.idUnidCarga = c->texto(u"idUnidCarga");
      for (const XmlNo* l : c->filhos(u"lacUnidCarga")) k.lacres << l->texto(u"nLacre");
      // Empty or non-numeric text converts to 0, which rateioUnidade turns back into empty text
      // when written.
      k.qtdRat = c->texto(u"qtdRat").toDouble();
      t.cargas.push_back(k);
    }
    t.qtdRat = u->texto(u"qtdRat").toDouble();
    r.push_back(t);
  }
  return r;
}

}  // namespace mdfe
