#pragma once
// The build of a stored transport bill: the row of danfecte and its related
// rows of kind "CTe" (passages, remarks, collection orders, toll vouchers,
// vehicles, seals, drivers, insurance, cargo quantities, the NF-e carried with
// their transport and cargo units and seals, downloaders) and the parties by
// trade name become the component's one CT-e, generated, signed and
// validated; the key and the signed XML go back into the row. Every value
// reaches the database as a bound parameter.
#include <QString>

#include "fiscal/cte/CteConfiguracao.h"
#include "fiscal/cte/KvCTe.h"

class TZConnection;

namespace cte {
class TKvCTe;
}

namespace ctetela {

// Text-to-code tables of the bill's texts (whole text, exact case and accents,
// unless said; anything else takes the code given in brackets).
int CodigoTipoCTe(const QString& Texto);       // upper-cased; NORMAL 0 ... SUBSTITUTO 3 [0]
int CodigoModalCTe(const QString& Texto);      // Rodoviário 1 ... Ferroviário 4 [-1: unchanged]
int CodigoTipoServico(const QString& Texto);   // [0]
int CodigoTomador(const QString& Texto);       // Remetente 0 ... Outros 4 [-1: none]
int CodigoTipoData(const QString& Texto);      // upper-cased; blank 0 [-1]
int CodigoTipoHora(const QString& Texto);      // upper-cased; blank 5 [-1]
int CodigoResponsavelSeguro(const QString& Texto);
int CodigoUnidadeMedida(const QString& Texto);  // upper-cased; M3 0 ... MMBTU 5 [1]

// What the build takes besides the bill's number.
struct DadosMontagemCTe {
  cte::Emitente Emitente;  // the bill's company's issuer (with its tax regime)
  QString UfWebService;    // the authoriser's state (cUF)
  QString VersaoPrograma;  // verProc
  QString Apelido;         // the user's nickname, in front of the messages
  ConfiguracaoEmpresaCTe Configuracao;
};

// The bill of that id_cte as the model only (nothing generated or stored).
// False when no row has that number. Raises EKvDFeException with the Part's
// message for a contingency without its reason.
bool MontaConhecimento(TZConnection* Rede, const DadosMontagemCTe& Dados, int IdCte, int Ambiente,
                       cte::Conhecimento& C);
// Builds the bill into the component (its list then holds exactly it),
// generates, signs and validates it and stores CHV_CTe and xml in the row.
// False (the list empty) when no row has that number; the component's errors
// reach the caller, the row then unchanged. SoSemEnvio (the print's build)
// stores them only while the row has no state: a bill sent (pending its
// answer, in contingency, authorised or cancelled, here or at another
// workstation) keeps the XML that went to the authority, which its protocol
// pairs with.
bool GerarCTe(TZConnection* Rede, cte::TKvCTe& Componente, const DadosMontagemCTe& Dados, int IdCte,
              bool SoSemEnvio = false);

}  // namespace ctetela
