#pragma once
// The records every subsystem shares. String fields hold values as the user typed them.

#include <QString>
#include <QVector>
#include <vector>

// Distribution codes: the page index of the distribution editor.
namespace DistCode {
constexpr int None = 0, Normal = 1, Rectangular = 2, Triangular = 3, Constante = 4, Gamma = 5,
              Exponencial = 6, Beta = 7, Student = 8, Poisson = 9, Binomial = 10, NegBinomial = 11,
              VonMises = 12, Cauchy = 13, Weibull = 14, XiCuadrado = 15, LogNormal = 16,
              Experimental = 17, Regresion = 18, UShaped = 19, Intermedio = 24, Resultado = 25;
}

// One symbol of the model: input, intermediate quantity or the output.
struct TParameter {
    QString Nombre;
    QString Unidades;
    QString Descripcion;
    int Distribucion = 0;
    QString Valor;
    QString Lecturas;
    int ModeExp = 0;
    QString Par_a;
    QString Par_b;
    QString Grados;
    QString S_pooled;
    QString df_pooled;
    bool UsePooled = false;
    bool UseDf = false;
    QString Reliability;
    bool ForzarCero = false;
    bool Inicializado = false;
    double sensibilidad = 0.0;
    double stddev = 0.0;
};

// One row of the uncertainty budget.
struct TContribuyente {
    QString Nombre;
    double Esperanza = 0.0;
    double Uncert = 0.0;
    double Uncertpercent = 0.0;
    int indice = 0;
    QString unidades;
    double GUM_ui = 0.0;
    double GUM_ci = 0.0;
    double GUM_uici = 0.0;
    double GUM_uici2 = 0.0;
    float GUM_percent = 0.0f;
    float GUM_gl = 0.0f; // degrees of freedom; 1000000 stands for infinity
    double GUM_uici4gl = 0.0;
    double GUM_y = 0.0;
    bool GUM_allowGUM = false;
    int GUM_distr = 0;
};

// The link from a model token or a correlated input to its quantity.
struct TReferencia {
    int Ref = -1; // index into ParameterList, -1 when the token is no quantity
    QString Nombre;
    double Esperanza = 0.0;
    QString unidades;
    double desvio = 0.0;
    int cholesky_ref = -1;
};

// The results of the last run.
struct TSimulStatParameters {
    double TiempoSimulado = 0.0; // duration of the run, in days (date-time)
    int NroIterations = 0;
    long double Mean = 0.0L;
    double Median = 0.0;
    double Variance = 0.0;
    long double Std = 0.0L;
    double Skew = 0.0;
    double Kurtosis = 0.0;
    double MaxValue = 0.0;
    double MinValue = 0.0;
    double Moda = 0.0;
    double Rango = 0.0;
    double JarqueVera = 0.0;
    QString JarqueVeraTxt;
    double Resultado = 0.0;
    double Intervalodesde = 0.0;
    double Intervalohasta = 0.0;
    double Incertidumbre = 0.0;
    QString GumFormat;
    QString IntervaloDeConfianza;
    double GUM_ucomb = 0.0;
    double GUM_gl_ef = 0.0;
    double GUM_k = 0.0;
    double GUM_Resultado = 0.0;
    double GUM_U = 0.0;
    int GUM_cifras_U = 0;
    int GUM_cifras_ustd = 0;
    double GUM_interpol_ui = 0.0;
    double GUM_interpol_ci = 0.0;
    double GUM_interpol_uici = 0.0;
    double GUM_interpol_gl = 0.0;
    double GUM_interpol_percent = 0.0;
    bool GUM_interpolation_model = false;
    double GUM_correl_contrib = 0.0;
    double GUM_correl_percent = 0.0;
};

// One histogram class.
struct TFrecuency {
    int Index = 0;
    double Lowlimit = 0.0;
    double HighLimit = 0.0;
    int Frecuency = 0;
};

// One Monte Carlo calibration fit. Each fit is solved in extended precision; the trials are
// stored as double so that M + 1 of them stay small (112 bytes a trial in extended).
struct TRegResultados {
    double Term_0 = 0.0;
    double Term_1 = 0.0;
    double Ord2Term_0 = 0.0;
    double Ord2Term_1 = 0.0;
    double Ord2Term_2 = 0.0;
    double correl = 0.0;
    double Ord2correl = 0.0;
};

// The fit methods of the calibration curve (the buttons OLS, ILS, TLS).
enum class TFitMethod { OLS = 0, ILS = 1, TLS = 2 };

// The connected calibration curve: the settings it was fitted with and the summary of its
// Monte Carlo fit, which the curve functions of the model, the regression-kind inputs and the
// report read. x and y are the typed (not drawn) X and Y values of the n observations.
struct TCalibrationCurve {
    TFitMethod Method = TFitMethod::OLS;
    bool OriginForced = false;
    bool ExactData = false; // both uncertainty kinds constant
    int Replicates = 3;     // r, the replicates box, when connected
    int CurvePointCount = 0; // n
    // Straight line: mean and sample standard deviation of the trials' coefficients, and R^2
    // of the mean line on the typed points.
    long double CurveB0 = 0, CurveB0StdDev = 0, CurveB1 = 0, CurveB1StdDev = 0, CurveR2 = 0;
    // Second-order curve (0 unless fitted by OLS).
    long double CurveOrd2B0 = 0, CurveOrd2B1 = 0, CurveOrd2B2 = 0, CurveOrd2R2 = 0;
    long double CurveOrd2B0StdDev = 0, CurveOrd2B1StdDev = 0, CurveOrd2B2StdDev = 0;
    long double CurveSumX = 0, CurveSumX2 = 0, CurveSumX3 = 0, CurveSumX4 = 0, CurveSumY = 0;
    long double CurveMeanX = 0, CurveMeanY = 0, CurveSxx = 0;
    long double CurveMinX = 0, CurveMaxX = 0; // the range of the typed X
    long double CurveSSResY = 0, CurveResidualSd = 0, CurveB0StdError = 0, CurveB1StdError = 0;
    long double CurveOrd2SSResY = 0, CurveOrd2ResidualSd = 0;
    long double CurveOrd2Sxx = 0, CurveOrd2Sxx2 = 0, CurveOrd2Sx2x2 = 0;
    // Both orders fitted once to the data as typed, no draw: the curve of the GUM budget.
    TRegResultados TypedFit;
    // Why ordinary least squares fitted no second-order curve (the data leave it undetermined);
    // empty when it was fitted.
    QString Ord2Undetermined;
    // The second-order coefficients exist only for ordinary least squares on data that
    // determine them.
    bool SecondOrderFitted() const {
        return Method == TFitMethod::OLS && Ord2Undetermined.isEmpty();
    }
};

// The parsed model. Texts made of lines end every line with CR LF.
struct TEqResult {
    QString ParamList;
    QString ShortParamList;
    QString PureEq;
    QString KeyEq;
    QString SimulEq;
    bool Error = false;
    int ErrNo = 0;
};

// A two-dimensional dynamic array of doubles, indexed [row][column].
using D2Array = std::vector<std::vector<double>>;
